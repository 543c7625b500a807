// The levels the game ships load through the same reader a player's files use.

#include <gtest/gtest.h>

#include <filesystem>

#include "map/level_file.hpp"
#include "map/map_data.hpp"

namespace {

std::vector<std::filesystem::path> ShippedLevels() {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels"))
        if (entry.path().extension() == ".bytes") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(ShippedLevels, EachReadsWholeWithGroundAndTwoSpawnPoints) {
    auto levels = ShippedLevels();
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
        EXPECT_EQ(spawns, 2);
        // The bottom row is solid ground all along.
        for (int c = 0; c < record->Width(); ++c)
            EXPECT_NE(record->GetForegroundGroundType(c, 0), GroundType::Empty) << c;
    }
}
