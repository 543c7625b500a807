// The world hash: a pure read of the world that sees what a player sees. A
// block's damage, a unit's step and a lost life each change the part they
// belong to and no other, and computing it draws nothing and makes nothing.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/random.hpp"
#include "level_fixture.hpp"
#include "net/networking.hpp"
#include "players/player_slots.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "units/unit.hpp"

namespace {

class WorldHashTest : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    void SetUp() override {
        level_test::SetUpLevelEngine(engine_);
        auto record = level_test::Draw({
            "................................",
            "..M...........M.................",
            "####.######...#########...######",
            "################################",
        });
        Networking::SetSeed(99);
        LevelSelectionController::LoadFromMapData(record);
        engine_.LoadScene(LevelSceneLayout::kName);
        engine_.StepFrames(3);
    }
    std::map<std::string, std::uint64_t> Hashes() {
        std::map<std::string, std::uint64_t> out;
        for (const WorldHashPart& p : WorldHash::Parts(engine_, false)) out[p.name] = p.hash;
        return out;
    }
    // The names of the parts whose hash changed since `before`.
    std::set<std::string> Changed(const std::map<std::string, std::uint64_t>& before) {
        std::set<std::string> out;
        for (const auto& [name, hash] : Hashes())
            if (before.at(name) != hash) out.insert(name);
        return out;
    }
};

TEST_F(WorldHashTest, ComputingItDrawsNothingMakesNothingAndGivesTheSameHash) {
    const std::size_t objects = engine_.AllObjects().size();
    const engine::SeededStream shared = engine::Random::stream();
    const std::uint64_t first = WorldHash::Of(engine_);
    const auto parts = WorldHash::Parts(engine_, true);
    EXPECT_EQ(WorldHash::Of(engine_), first);
    EXPECT_EQ(WorldHash::Combine(parts), first);
    EXPECT_EQ(engine_.AllObjects().size(), objects);
    engine::SeededStream after = engine::Random::stream(), before = shared;
    EXPECT_EQ(after.Next(), before.Next()) << "the hash drew from the shared stream";
    const std::vector<std::string> names = {"blocks",      "background", "doodads", "units",
                                            "projectiles", "pickups",    "cages",   "slots",
                                            "tallies",     "mode"};
    ASSERT_EQ(parts.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(parts[i].name, names[i]);
}

TEST_F(WorldHashTest, EachChangeShowsInItsOwnPart) {
    auto before = Hashes();
    Block* block = Map::GetBlock(6, 1);
    ASSERT_NE(block, nullptr);
    block->health -= 1;
    EXPECT_EQ(Changed(before), (std::set<std::string>{"blocks"}));

    before = Hashes();
    auto units = engine_.FindObjectsOfType<Unit>();
    ASSERT_FALSE(units.empty());
    units[0]->x += 8.0f;
    EXPECT_EQ(Changed(before), (std::set<std::string>{"units"}));

    before = Hashes();
    Slots().BotBrainLeader[2] = 1;
    EXPECT_EQ(Changed(before), (std::set<std::string>{"slots"}));

    // What is left of a destroyed block's health decides nothing: the peers'
    // last hits on it may differ.
    block->destroyed = true;
    before = Hashes();
    block->health -= 3;
    EXPECT_TRUE(Changed(before).empty());

    // The level's start counter decides only whether it has run out.
    GameModeController* mode = GameModeController::Instance();
    if (!mode) mode = &engine_.CreateObject("Game Mode").AddComponent<GameModeController>();
    mode->levelStartCounter = -5.0f;
    before = Hashes();
    mode->levelStartCounter = -6.5f;
    EXPECT_TRUE(Changed(before).empty());
    mode->levelStartCounter = 0.5f;
    EXPECT_EQ(Changed(before), (std::set<std::string>{"mode"}));
}

// Peers in network play cross a second of the level on frames that lie a
// fraction of a frame apart: the hash they compare there counts the timer's
// whole seconds, while a run of fixed frames keeps its hundredths.
TEST_F(WorldHashTest, TheTimerCountsWholeSecondsWhenAskedAndHundredthsOtherwise) {
    auto timerAt = [this](float seconds, bool whole) {
        StatisticsController::Stats().elapsedTime = seconds;
        for (const WorldHashPart& p : WorldHash::Parts(engine_, false, whole))
            if (p.name == "tallies") return p.hash;
        ADD_FAILURE() << "no tallies part";
        return std::uint64_t{0};
    };
    EXPECT_EQ(timerAt(7.0f, true), timerAt(7.016f, true));
    EXPECT_EQ(timerAt(7.0f, true), timerAt(7.99f, true));
    EXPECT_NE(timerAt(7.99f, true), timerAt(8.0f, true));
    EXPECT_NE(timerAt(7.0f, false), timerAt(7.02f, false));
    // The start wait runs on that timer: its whole seconds left, or hundredths.
    GameModeController* mode = GameModeController::Instance();
    if (!mode) mode = &engine_.CreateObject("Game Mode").AddComponent<GameModeController>();
    auto startAt = [&](float left, bool whole) {
        mode->levelStartCounter = left;
        for (const WorldHashPart& p : WorldHash::Parts(engine_, false, whole))
            if (p.name == "mode") return p.hash;
        ADD_FAILURE() << "no mode part";
        return std::uint64_t{0};
    };
    EXPECT_EQ(startAt(0.99f, true), startAt(0.97f, true));
    EXPECT_NE(startAt(1.0f, true), startAt(1.02f, true));
    EXPECT_NE(startAt(0.99f, false), startAt(0.97f, false));
}

}  // namespace
