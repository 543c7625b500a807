// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does. The joiner's hero runs right the
// whole time, so each of the others shows it from the joiner's states behind
// the joiner's clock by its interpolation delay (a tenth of a second and more,
// a few quarters of a cell at a run). The units part hashes a hero from the
// state its owner sent for that second, so the three print the same units on
// every second; the place each copy showed differed on every peer.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "app/hash_log.hpp"
#include "app/world_check.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "net/connect.hpp"
#include "rules/statistics_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

using players_test::kTwoSpawnFloor;

class LevelHashPeers : public lan_test::HashLoggedPeers {
  protected:
    explicit LevelHashPeers(std::vector<std::string> level = kTwoSpawnFloor)
        : level_(std::move(level)) {}
    void SetUp() override {
        AddPeers(level_);
        // The peers' clocks run together; each knows the others' as they are.
        SetClocks();
        PlayTheJoinersHeroEverywhere();
    }

  private:
    std::vector<std::string> level_;
};

TEST_F(LevelHashPeers, EveryPeerHashesAMovingHeroFromItsOwnersStateForTheSecond) {
    auto run = std::make_shared<ScriptedUnitInput>();
    UnitButtons right;
    right.right = true;
    run->Set(right);
    const float start = On(1, [&] {
        HeroOn(1, 1)->player = run;
        return HeroOn(1, 1)->x;
    });
    Step(4 * 60);
    EXPECT_GT(On(1, [&] { return HeroOn(1, 1)->x; }) - start, 100.0f) << "the joiner's hero ran";
    logs.clear();  // the seconds still waiting print what is known

    std::vector<std::map<long, std::vector<std::string>>> units;
    for (const std::string& t : text) units.push_back(lan_test::PartBySecond(t, "units"));
    ASSERT_GE(units[0].size(), 3u) << text[0];
    int compared = 0;
    for (const auto& [second, items] : units[0]) {
        // The logs began within their first second, after its states.
        if (second == units[0].begin()->first) continue;
        for (std::size_t i = 1; i < 3; ++i) {
            if (!units[i].contains(second)) continue;
            EXPECT_EQ(units[i].at(second), items) << "peer " << 6 + i << " at second " << second;
            ++compared;
        }
        // Both heroes are hashed from a state their owner sent.
        int sampled = 0;
        for (const std::string& item : items)
            if (item.find(" state 0x") != std::string::npos) ++sampled;
        EXPECT_EQ(sampled, 2) << "second " << second << "\n" << text[0];
    }
    EXPECT_GE(compared, 6);  // two peers, three seconds at least
}

// The same level with two soldiers standing at its far end, whose brains do
// not think: they stand idle, their animation stepping on and on.
class IdleSoldierPeers : public LevelHashPeers {
  protected:
    IdleSoldierPeers()
        : LevelHashPeers({
              "................................",
              "................................",
              "..X.X....................M....M.",
              "################################",
          }) {}
    void SetUp() override {
        PolymorphicAI::thinkingEnabled = false;
        LevelHashPeers::SetUp();
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
};

// The first joiner loses 0.41 s to a long frame, which its level timer keeps
// (as a copy that falls behind real time does): from then on it crosses each
// second of the level on another frame than the others, and 0.41 s of the
// level's time went by there without a frame. The soldiers every peer runs
// for itself count their animation on the level's time, and each is hashed
// as he stood at the whole second, so the three peers print the same
// soldiers on every second. Counted on each copy's own frames, the joiner's
// soldiers stood six animation frames behind; hashed on the frame after the
// second, a step just before it showed on the joiner's frame only.
TEST_F(IdleSoldierPeers, SoldiersEveryPeerRunsShowTheSameAnimationFrameAtEachSecond) {
    // Every peer's soldiers step their animation a hundredth of a second
    // earlier, so a step falls just before each whole second of the first
    // ones (their steps come every 0.0667 s from the level's zero).
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [] {
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                if (u->playerNum() < 0) u->counter += 0.01f;
            return 0;
        });
    On(1, [] {
        StatisticsController::KeepLostTime(0.41f);
        return 0;
    });
    Step(5 * 60);
    logs.clear();

    std::vector<std::map<long, std::vector<std::string>>> units;
    for (const std::string& t : text) units.push_back(lan_test::PartBySecond(t, "units"));
    ASSERT_GE(units[0].size(), 4u) << text[0];
    int compared = 0;
    std::vector<std::string> firstFrames, lastFrames;
    for (const auto& [second, items] : units[0]) {
        std::vector<std::string> soldiers;
        for (const std::string& item : items)
            if (item.find(" p-1 at ") != std::string::npos) soldiers.push_back(item);
        ASSERT_EQ(soldiers.size(), 2u) << "second " << second << "\n" << text[0];
        (firstFrames.empty() ? firstFrames : lastFrames) = soldiers;
        // The logs began within their first second, not at its start.
        if (second == units[0].begin()->first) continue;
        for (std::size_t i = 1; i < 3; ++i) {
            if (!units[i].contains(second)) continue;
            EXPECT_EQ(units[i].at(second), items) << "peer " << 6 + i << " at second " << second;
            ++compared;
        }
    }
    EXPECT_GE(compared, 6);  // two peers, three seconds at least
    EXPECT_NE(firstFrames, lastFrames) << "the soldiers' animation steps";
}

}  // namespace
