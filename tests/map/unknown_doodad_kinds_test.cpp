// Doodads of kinds this game does not know (103 and up): the level still
// loads, each is kept with the number it was stored with and written back
// byte for byte, the load says so once, and placing one places nothing.

#include <gtest/gtest.h>

#include "engine/console/console.hpp"
#include "level_fixture.hpp"
#include "map/level_file.hpp"
#include "map/map_data.hpp"
#include "record_test_support.hpp"
#include "test_support.hpp"

namespace {

using map_test::Hex;

// A doodad record as it lies in a level: column, row and variation as ints,
// the hard-mode flag, the tag (absent), the kind byte, no trigger.
std::string DoodadBytes(const char* kind) {
    return Hex(std::string("01000000 02000000 FFFFFFFF 00 00 ") + kind + " 00");
}

TEST(UnknownDoodadKinds, AStoredKindOutsideTheListIsKeptAndWrittenBackAsItWas) {
    // The layout first, on a kind the game knows (Mook, 5).
    EXPECT_EQ(map_test::Write(DoodadInfo(GridPoint::New(1, 2), DoodadType::Mook)),
              DoodadBytes("05"));
    for (const char* kind : {"67", "C8", "FF"}) {
        SCOPED_TRACE(kind);
        DoodadInfo doodad;
        ASSERT_NO_THROW(map_test::Read(doodad, DoodadBytes(kind)));
        EXPECT_EQ(static_cast<int>(doodad.type), std::stoi(kind, nullptr, 16));
        EXPECT_EQ(doodad.position->collumn, 1);
        EXPECT_EQ(doodad.position->row, 2);
        EXPECT_EQ(doodad.variation, -1);
        EXPECT_EQ(map_test::Write(doodad), DoodadBytes(kind));
    }
}

// A level holding two doodads of unknown kinds among known ones reads from
// its file, warns once for both, and is written back to the same bytes.
TEST(UnknownDoodadKinds, ALevelWithUnknownKindsLoadsWithOneWarning) {
    MapData record(4, 4);
    for (int kind : {5, 103, 3, 250})
        record.DoodadList().push_back(std::make_shared<DoodadInfo>(GridPoint::New(kind % 4, 1),
                                                                   static_cast<DoodadType>(kind)));
    const std::string bytes = LevelFile::Encode(record);
    engine::ConsoleCapture console;
    std::shared_ptr<MapData> back;
    ASSERT_NO_THROW(back = LevelFile::Decode(bytes, "odd.bytes"));
    ASSERT_EQ(back->DoodadList().size(), 4u);
    EXPECT_EQ(static_cast<int>(back->DoodadList()[1]->type), 103);
    EXPECT_EQ(static_cast<int>(back->DoodadList()[3]->type), 250);
    EXPECT_EQ(LevelFile::Encode(*back), bytes);
    const auto warnings = console.Texts(engine::LogChannel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("2 doodad(s)"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("kind 103"), std::string::npos) << warnings[0];
}

class UnknownDoodadKindsPlayed : public level_test::LevelFixture {};

// Played, the unknown doodad places nothing and says nothing more; the
// checkpoint beside it is placed as usual.
TEST_F(UnknownDoodadKindsPlayed, AnUnknownKindPlacesNothing) {
    auto drawn = level_test::Draw({"......", "......", "######"});
    drawn->DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(1, 1), static_cast<DoodadType>(180)));
    drawn->DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(4, 1), DoodadType::CheckPoint));
    std::shared_ptr<MapData> record = LevelFile::Decode(LevelFile::Encode(*drawn), "odd.bytes");
    engine::ConsoleCapture console;
    Load(record);
    EXPECT_FALSE(record->DoodadList()[0]->entity);
    EXPECT_TRUE(record->DoodadList()[1]->entity);
    EXPECT_EQ(static_cast<int>(record->DoodadList()[0]->type), 180);
    for (const std::string& w : console.Texts(engine::LogChannel::Warning))
        EXPECT_EQ(w.find("doodad"), std::string::npos) << w;
}

}  // namespace
