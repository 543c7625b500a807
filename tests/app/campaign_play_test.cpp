// The shipped campaign as the game plays it: the teaching levels come first,
// each holds the one thing it teaches, and the headless game's bots win every
// campaign level, three of them together and one alone in the first two.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/game_flow_setup.hpp"
#include "engine/engine.hpp"
#include "fresh_records_test.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "map/level_kinds.hpp"
#include "map/map_data.hpp"
#include "persistence/player_options.hpp"
#include "persistence/player_progress.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"

namespace {

std::string Name(const std::filesystem::path& p) {
    return p.filename().string();
}

std::vector<std::string> CampaignNames() {
    std::vector<std::string> names;
    for (const auto& p : app::CampaignLevels()) names.push_back(Name(p));
    return names;
}

int CountDoodads(const MapData& record, DoodadType type) {
    return static_cast<int>(std::count_if(record.DoodadList().begin(), record.DoodadList().end(),
                                          [&](const auto& d) { return d->type == type; }));
}

int CountCells(const MapData& record, TerrainType type) {
    int n = 0;
    for (int c = 0; c < record.Width(); ++c)
        for (int r = 0; r < record.Height(); ++r) n += (*record.foregroundBlocks)(c, r) == type;
    return n;
}

}  // namespace

TEST(Campaign, TeachesFirstThenPlaysTheFirstLevelsInOrder) {
    const std::vector<std::string> expected = {
        "41_run_and_jump.bytes", "42_shooting.bytes",     "43_blowing_up.bytes",
        "44_prisoners.bytes",    "45_the_way_home.bytes", "01_first_steps.bytes",
        "02_bridge.bytes",       "03_tower.bytes",        "04_bunker.bytes",
        "05_valley.bytes",       "06_the_way_out.bytes",  "07_the_rift.bytes",
        "08_village.bytes",      "09_oil_works.bytes",    "15_alien_ground.bytes",
        "28_the_goliath.bytes"};
    EXPECT_EQ(CampaignNames(), expected);
    for (const auto& p : app::CampaignLevels()) {
        SCOPED_TRACE(Name(p));
        auto record = LevelFile::Read(p);
        ASSERT_TRUE(record->levelDescription.has_value());
        EXPECT_FALSE(record->levelDescription->empty()) << "each level has a title";
    }
}

// Each teaching level holds what it teaches, with few soldiers (none before
// the shooting lesson) and no general before the last; each is several screens
// long (a view is about 29 columns).
TEST(Campaign, EachTeachingLevelHoldsWhatItTeaches) {
    struct Case {
        const char* file;
        const char* holds;
        int have;      // of the kind it teaches, at least
        int soldiers;  // at most
    } cases[] = {
        {"41_run_and_jump.bytes", "a ladder", 1, 0},
        {"42_shooting.bytes", "soldiers", 4, 6},
        {"43_blowing_up.bytes", "earth across the way, a barrel and crates", 3, 3},
        {"44_prisoners.bytes", "cages", 3, 2},
        {"45_the_way_home.bytes", "the general and flags", 4, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        auto record =
            LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / k.file);
        const int soldiers = CountDoodads(*record, DoodadType::Mook);
        int have = 0;
        const std::string holds = k.holds;
        if (holds == "a ladder") have = CountCells(*record, TerrainType::Ladder) > 0;
        if (holds == "soldiers") have = soldiers;
        if (holds == "earth across the way, a barrel and crates") {
            // A column of earth from the bottom row to the top: the way on is
            // shot through it.
            bool wall = false;
            for (int c = 0; c < record->Width(); ++c) {
                bool whole = true;
                for (int r = 0; r < record->Height(); ++r)
                    whole &= (*record->foregroundBlocks)(c, r) == TerrainType::Earth;
                wall |= whole;
            }
            if (wall && CountCells(*record, TerrainType::Barrel) > 0)
                have = CountCells(*record, TerrainType::Wood);
        }
        if (holds == "cages") have = CountDoodads(*record, DoodadType::Cage);
        if (holds == "the general and flags" && CountDoodads(*record, DoodadType::PureEvil) == 1)
            have = CountDoodads(*record, DoodadType::CheckPoint);
        EXPECT_GE(have, k.have) << k.holds;
        EXPECT_LE(soldiers, k.soldiers);
        EXPECT_GE(record->Width(), 150) << "several screens long";
        if (holds != "the general and flags") {
            EXPECT_EQ(CountDoodads(*record, DoodadType::PureEvil), 0)
                << "the general is met in the last teaching level";
        }
    }
}

namespace {

struct Play {
    std::string level;
    int bots;
    int tries;  // the attempts the bots may take (a lost level starts again)
    // The run's seed: the same run every time (the looks, the shots, the
    // soldiers' kinds), as `--seed` gives it.
    int seed = 1;
};
void PrintTo(const Play& p, std::ostream* os) {
    *os << p.level << " with " << p.bots << " bots, seed " << p.seed;
}

// The headless game plays the level with its bots alone, as `--headless
// --bots N --level PATH` does.
class CampaignBots : public FreshRecordsTest, public testing::WithParamInterface<Play> {};

TEST_P(CampaignBots, WinTheLevel) {
    app::Options options;
    options.headless = true;
    options.renderer = "null";
    options.dataDir = tmp_.path().string();
    options.bots = GetParam().bots;
    options.seed = GetParam().seed;
    options.level =
        (std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / GetParam().level).string();
    app::GameApp game(options);
    engine::Engine& e = game.engine();
    engine::Engine::Scope scope(e);
    // Two minutes of game time an attempt at most; a lost level shows its
    // banner and starts again, and the bots try once more.
    int heroes = 0, lost = 0, f = 0;
    bool won = false, over = false;
    for (; f < 7200 * GetParam().tries && !won && lost < GetParam().tries; ++f) {
        e.Step();
        int now = 0;
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            if (Player* player = HeroController::GetPlayer(p); player && player->character) ++now;
        heroes = std::max(heroes, now);
        const bool finished = GameModeController::IsLevelFinished();
        if (finished && !over) {
            won = GameModeController::GetLevelResult() == LevelResult::Success;
            lost += !won;
        }
        over = finished;
    }
    EXPECT_EQ(heroes, GetParam().bots) << "the bots played, nobody else";
    EXPECT_TRUE(won) << "lost " << lost << " times";
    RecordProperty("game_seconds", f / 60);
}

std::vector<Play> Plays() {
    std::vector<Play> plays;
    const std::vector<std::string> names = CampaignNames();
    // The five teaching levels are won at the first try, the others within three.
    for (std::size_t i = 0; i < names.size(); ++i) plays.push_back({names[i], 3, i < 5 ? 1 : 3});
    for (std::size_t i = 0; i < 2 && i < names.size(); ++i) plays.push_back({names[i], 1, 1});
    // The rift on a run where the last bot reaches the general's flag alone.
    plays.push_back({"07_the_rift.bytes", 3, 3, 5});
    return plays;
}

std::string PlayName(const testing::TestParamInfo<Play>& info) {
    std::string name = info.param.level.substr(0, info.param.level.find('.'));
    name += "_" + std::to_string(info.param.bots) + "bots";
    if (info.param.seed != 1) name += "_seed" + std::to_string(info.param.seed);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryCampaignLevel, CampaignBots, testing::ValuesIn(Plays()), PlayName);

}  // namespace
