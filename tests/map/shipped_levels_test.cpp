// The levels the game ships load through the same reader a player's files use.

#include <gtest/gtest.h>

#include <filesystem>

#include "map/level_check.hpp"
#include "map/level_file.hpp"
#include "map/map_data.hpp"
#include "test_support.hpp"

TEST(ShippedLevels, EachReadsWholeWithGroundAndTwoSpawnPoints) {
    auto levels = testing_support::ShippedLevels();
    ASSERT_GE(levels.size(), 5u);
    for (const auto& path : levels) {
        SCOPED_TRACE(path.filename().string());
        auto record = LevelFile::Read(path);
        ASSERT_NE(record, nullptr);
        EXPECT_GT(record->Width(), 0);
        EXPECT_GT(record->Height(), 0);
        ASSERT_TRUE(record->levelDescription.has_value());
        EXPECT_FALSE(record->levelDescription->empty());
        int spawns = 0;
        for (const auto& d : record->DoodadList()) {
            spawns += d->type == DoodadType::SpawnPoint;
            EXPECT_EQ(record->GetForegroundGroundType(d->position->collumn, d->position->row),
                      GroundType::Empty);  // doodads stand in free cells
        }
        // Two for a campaign level; a versus arena or race course has one for
        // each of four players.
        const std::string name = path.filename().string();
        const bool versus = name.find("_arena_") == 2 || name.find("_course_") == 2;
        EXPECT_EQ(spawns, versus ? 4 : 2);
        // The bottom row is solid ground all along.
        for (int c = 0; c < record->Width(); ++c)
            EXPECT_NE(record->GetForegroundGroundType(c, 0), GroundType::Empty) << c;
        // Nothing floats and no edge lets a hero out.
        for (const std::string& fault : level_check::FindFaults(*record)) ADD_FAILURE() << fault;
    }
}
