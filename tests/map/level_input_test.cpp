// Level files from outside: numbers stored for the level's settings, heroes,
// trigger kinds and terrain outside their kinds are kept as stored, an action
// record must agree with the type it is stored under, and whatever loads is
// written back byte for byte the same.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/console/console.hpp"
#include "level_fixture.hpp"
#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "map/level_record_error.hpp"
#include "map/map_data.hpp"
#include "record_test_support.hpp"
#include "test_support.hpp"
#include "triggers/actions/player_action_infos.hpp"

namespace {

namespace fs = std::filesystem;

// A 3 x 3 level with a doodad at 1, 1 and a trigger.
MapData Small() {
    MapData record(3, 3);
    record.DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(1, 1), DoodadType::Mook));
    record.TriggerList().push_back(std::make_shared<TriggerInfo>());
    record.forcedVeks = std::vector<HeroType>{HeroType::Random};
    return record;
}

// The error reading these bytes gives, or "" when they load.
std::string ErrorOf(const std::string& bytes) {
    try {
        LevelFile::Decode(bytes, "odd.bytes");
    } catch (const LevelFileError& e) {
        return e.what();
    }
    return "";
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<fs::path> CorpusFiles(const std::string& target) {
    std::vector<fs::path> out;
    for (const auto& e :
         fs::directory_iterator(fs::path(KAVOX_SOURCE_DIR) / "fuzz/corpus" / target))
        out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(LevelInput, StoredKindsOutsideTheirEnumerationAreKeptWithOneWarning) {
    struct Case {
        const char* what;
        std::function<void(MapData&)> change;
        const char* refusal;  // null: the level loads
        const char* warning;  // the first unknown kind the load names, or null for none
    };
    auto hero = [](int v) { return static_cast<HeroType>(v); };
    const Case cases[] = {
        {"theme 7", [](MapData& m) { m.theme = static_cast<LevelTheme>(7); }, nullptr, "theme 7"},
        {"theme -1", [](MapData& m) { m.theme = static_cast<LevelTheme>(-1); }, nullptr,
         "theme -1"},
        {"the last theme", [](MapData& m) { m.theme = LevelTheme::Desert; }, nullptr, nullptr},
        {"music 11", [](MapData& m) { m.musicType = static_cast<MusicType>(11); }, nullptr,
         "music 11"},
        {"weather 8", [](MapData& m) { m.weatherType = static_cast<WeatherType>(8); }, nullptr,
         "weather 8"},
        {"ambience 13", [](MapData& m) { m.ambience = static_cast<AmbienceType>(13); }, nullptr,
         "ambience 13"},
        {"camera mode 13",
         [](MapData& m) { m.cameraFollowMode = static_cast<CameraFollowMode>(13); }, nullptr,
         "camera follow mode 13"},
        {"spawn mode 5", [](MapData& m) { m.heroSpawnMode = static_cast<HeroSpawnMode>(5); },
         nullptr, "hero spawn mode 5"},
        {"forced hero 53", [&](MapData& m) { m.forcedVek = hero(53); }, nullptr, "forced hero 53"},
        {"listed hero 999", [&](MapData& m) { m.forcedVeks->push_back(hero(999)); }, nullptr,
         "forced hero 999"},
        {"the named heroes",
         [&](MapData& m) {
             m.forcedVek = HeroType::Final;
             m.forcedVeks = std::vector<HeroType>{HeroType::None, hero(0), HeroType::SuicideVek,
                                                  HeroType::GorrumTank};
         },
         nullptr, nullptr},
        {"trigger type 10",
         [](MapData& m) { m.TriggerList()[0]->type = static_cast<TriggerType>(10); }, nullptr,
         "trigger type 10"},
        {"a doodad's trigger of type -2",
         [](MapData& m) {
             m.DoodadList()[0]->triggerInfo = std::make_shared<TriggerInfo>();
             m.DoodadList()[0]->triggerInfo->type = static_cast<TriggerType>(-2);
         },
         nullptr, "trigger type -2"},
        {"an action's hero 60",
         [&](MapData& m) {
             auto change = std::make_shared<VekChangeActionInfo>();
             change->heroType = hero(60);
             m.TriggerList()[0]->actions->push_back(change);
         },
         nullptr, "hero of a trigger action 60"},
        {"theme 9 and music 12: one warning naming the first",
         [](MapData& m) {
             m.theme = static_cast<LevelTheme>(9);
             m.musicType = static_cast<MusicType>(12);
         },
         nullptr, "2 stored kind(s) this game does not know (theme 9)"},
        {"terrain 0xFF in front",
         [](MapData& m) { (*m.foregroundBlocks)(1, 2) = static_cast<TerrainType>(0xFF); }, nullptr,
         nullptr},
        {"the last terrain kind",
         [](MapData& m) { (*m.foregroundBlocks)(0, 0) = TerrainType::Metal; }, nullptr, nullptr},
        {"doodad kind 103",
         [](MapData& m) { m.DoodadList()[0]->type = static_cast<DoodadType>(103); }, nullptr,
         nullptr},
        {"the last doodad kind",
         [](MapData& m) { m.DoodadList()[0]->type = DoodadType::DesertFog; }, nullptr, nullptr},
        {"5 columns and no rows", [](MapData& m) { m.ResetMap(5, 0); },
         "the grid of 5 x 0 cells has columns but no rows", nullptr},
        {"no columns and 7 rows", [](MapData& m) { m.ResetMap(0, 7); }, "the grid of 0 x 7 cells",
         nullptr},
    };
    for (const auto& c : cases) {
        MapData record = Small();
        c.change(record);
        const std::string bytes = LevelFile::Encode(record);
        engine::ConsoleCapture console;
        std::string message = ErrorOf(bytes);
        if (c.refusal) {
            EXPECT_NE(message.find("Level file 'odd.bytes' is damaged: "), std::string::npos)
                << c.what << ": " << message;
            EXPECT_NE(message.find(c.refusal), std::string::npos) << c.what << ": " << message;
            continue;
        }
        EXPECT_EQ(message, "") << c.what;
        // Kept as stored: written back, the same bytes.
        EXPECT_EQ(LevelFile::Encode(*LevelFile::Decode(bytes, "odd.bytes")), bytes) << c.what;
        std::vector<std::string> kinds;
        for (const std::string& w : console.Texts(engine::LogChannel::Warning))
            if (w.find("stored kind(s)") != std::string::npos) kinds.push_back(w);
        if (!c.warning) {
            EXPECT_TRUE(kinds.empty()) << c.what << ": " << (kinds.empty() ? "" : kinds[0]);
            continue;
        }
        // One warning for each of the two reads above.
        ASSERT_EQ(kinds.size(), 2u) << c.what;
        EXPECT_NE(kinds[0].find(c.warning), std::string::npos) << c.what << ": " << kinds[0];
    }
}

TEST(LevelInput, AnActionRecordMustAgreeWithTheTypeItIsStoredUnder) {
    // Stored under ZandrelBombardmentChange (21) with a record that says
    // ProtectAreaFromReplayedDestruction (19), and the other way round. Read as
    // they stand, either would be written back as another file.
    struct Case {
        std::shared_ptr<TriggerActionInfo> action;
        std::int32_t inner;
        const char* refusal;
    };
    const Case cases[] = {
        {std::make_shared<ZandrelBombardmentActionInfo>(), 19,
         "a trigger action stored as ZandrelBombardmentChange says it is of type 19"},
        {std::make_shared<
             World::LevelEdit::Triggers::ProtectAreaFromReplayedDestructionActionInfo>(),
         21, "a trigger action stored as ProtectAreaFromReplayedDestruction says it is of type 21"},
    };
    for (const auto& c : cases) {
        MapData record(1, 1);
        auto trigger = std::make_shared<TriggerInfo>();
        trigger->actions->push_back(c.action);
        record.TriggerList().push_back(trigger);
        std::string bytes = LevelFile::Encode(record);
        // The action: type, time offset, hard-mode flag, null name, type again.
        auto type = static_cast<char>(c.action->type);
        std::string stored = std::string(1, type) + map_test::Hex("000000 00000000 00 00") + type +
                             map_test::Hex("000000");
        std::size_t at = bytes.find(stored);
        ASSERT_NE(at, std::string::npos);
        bytes[at + stored.size() - 4] = static_cast<char>(c.inner);
        std::string message = ErrorOf(bytes);
        EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
    }
}

TEST(LevelInput, ShippedLevelsAndCorpusLevelsReadBackEqualOnceWrittenBack) {
    auto shipped = testing_support::ShippedLevels();
    ASSERT_FALSE(shipped.empty());
    for (const auto& path : shipped) {
        std::string bytes = Slurp(path);
        EXPECT_EQ(LevelFile::Encode(*LevelFile::Decode(bytes, path.string())), bytes) << path;
    }
    int loaded = 0;
    for (const char* target : {"level_file", "level_scene"})
        for (const auto& path : CorpusFiles(target)) {
            std::unique_ptr<MapData> record;
            try {
                record = LevelFile::Decode(Slurp(path), path.string());
            } catch (const LevelFileError&) {
                continue;  // seeds may be damaged on purpose
            }
            ++loaded;
            std::string again = LevelFile::Encode(*record);
            EXPECT_EQ(LevelFile::Encode(*LevelFile::Decode(again, "again")), again) << path;
        }
    EXPECT_GT(loaded, 0);
    for (const auto& path : CorpusFiles("campaign")) {
        Campaign campaign;
        try {
            map_test::Read(campaign, Slurp(path));
        } catch (const std::exception&) {
            continue;
        }
        ++loaded;
        std::string again = map_test::Write(campaign);
        Campaign back;
        map_test::Read(back, again);
        EXPECT_EQ(map_test::Write(back), again) << path;
    }
}

// A level's crate multiplier is a float of the file: one so large that the
// interval between ammo crates is beyond any count gives plain wood, not an
// int the interval cannot be.
class LevelInputPlayed : public level_test::LevelFixture {};

TEST_F(LevelInputPlayed, ACrateIntervalBeyondAnyCountGivesNoAmmoCrates) {
    auto drawn = level_test::Draw({"WWWWWWWWWWWW", "############"});
    drawn->ammoCrateFrequencyMultiplier = 1e27f;
    std::shared_ptr<MapData> record = LevelFile::Decode(LevelFile::Encode(*drawn), "crates.bytes");
    Load(record);
    for (int c = 0; c < 12; ++c) EXPECT_EQ(NameAt(c, 1), "Jungle Wood") << c;
}

// A cell's terrain byte outside the enumeration (86 and up) is kept as stored:
// the level loads, writes back the same bytes, and says so once.
TEST(LevelInput, UnknownTerrainBytesAreKeptAsStoredWithOneWarning) {
    MapData record = Small();
    (*record.foregroundBlocks)(1, 2) = static_cast<TerrainType>(0xFF);
    (*record.backgroundBlocks)(2, 0) = static_cast<TerrainType>(86);
    (*record.backgroundBlocks)(0, 1) = static_cast<TerrainType>(200);
    const std::string bytes = LevelFile::Encode(record);
    engine::ConsoleCapture console;
    std::shared_ptr<MapData> back = LevelFile::Decode(bytes, "odd.bytes");
    EXPECT_EQ(static_cast<int>((*back->foregroundBlocks)(1, 2)), 255);
    EXPECT_EQ(static_cast<int>((*back->backgroundBlocks)(2, 0)), 86);
    EXPECT_EQ(static_cast<int>((*back->backgroundBlocks)(0, 1)), 200);
    EXPECT_EQ(LevelFile::Encode(*back), bytes);
    const auto warnings = console.Texts(engine::LogChannel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("3 cell(s)"), std::string::npos) << warnings[0];
    // The ground kind of an unknown byte is the same number.
    EXPECT_EQ(static_cast<int>(back->GetForegroundGroundType(1, 2)), 255);
}

// Played, a kind the ground table has no entry for places nothing, and the
// cells around it load as drawn.
TEST_F(LevelInputPlayed, ATerrainKindWithoutAGroundKindPlacesNothing) {
    auto drawn = level_test::Draw({"....", "####"});
    (*drawn->foregroundBlocks)(1, 0) = static_cast<TerrainType>(200);
    std::shared_ptr<MapData> record = LevelFile::Decode(LevelFile::Encode(*drawn), "odd.bytes");
    engine::ConsoleCapture console;
    Load(record);
    EXPECT_EQ(Front(1, 0), nullptr);
    EXPECT_NE(Front(0, 0), nullptr);
    EXPECT_NE(Front(2, 0), nullptr);
    // The record warned when it was read; placing it says nothing more.
    EXPECT_TRUE(console.Texts(engine::LogChannel::Warning).empty());
}

// A byte from 86 up is the ground kind of the same number, and the ground
// kinds from 82 to 109 are those of the terrain kinds 56 to 83: the byte 86
// builds what DesertBrick (60) builds, the byte 90 what CityLadder (64) builds.
TEST_F(LevelInputPlayed, AnUnknownTerrainByteBuildsTheGroundKindOfItsNumber) {
    auto drawn = level_test::Draw({"....", "####"});
    drawn->theme = LevelTheme::Desert;
    (*drawn->foregroundBlocks)(0, 1) = static_cast<TerrainType>(86);
    (*drawn->foregroundBlocks)(1, 1) = TerrainType::DesertBrick;
    (*drawn->foregroundBlocks)(2, 1) = static_cast<TerrainType>(90);
    (*drawn->foregroundBlocks)(3, 1) = TerrainType::CityLadder;
    Load(LevelFile::Decode(LevelFile::Encode(*drawn), "odd.bytes"));
    EXPECT_EQ(static_cast<int>(Kind(0, 1)), 86);
    EXPECT_EQ(static_cast<int>(Kind(2, 1)), 90);
    for (int c : {0, 2}) {
        SCOPED_TRACE(c);
        ASSERT_NE(Front(c + 1, 1), nullptr);
        EXPECT_EQ(Kind(c, 1), Kind(c + 1, 1));
        const std::string known = NameAt(c + 1, 1);
        EXPECT_EQ(NameAt(c, 1), known);
    }
}
