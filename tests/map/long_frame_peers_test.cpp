// Three peers on one level whose clocks run together, each knowing the others'
// clocks as they were when the peers met (no pings move the estimates after).
// One joiner's frame takes half a second while the others run on, as a level's
// loading or a loaded machine makes one. Its pace runs on from there rather
// than rushing every lost frame afterwards, and its clock and level timer keep
// the time those frames lost. After the long frame the three still agree: the
// level timers read the same time, and a hit the joiner's hero decides on a
// block lands on the same frame on every peer. A clock that dropped the lost
// time ran 25 frames behind the others' estimates of it from then on: its
// timer showed another second near every whole one, and its hits landed on
// the others a quarter of a second before they landed on it.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "../players/players_fixture.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "stalled_pace.hpp"
#include "terrain/block.hpp"

namespace {

using players_test::kTwoSpawnFloor;
using players_test::PlayerPeers;
using stalled_pace::Clock;

constexpr int kLongFrames = 30;  // the long frame lasts 30 frames of the others (0.5 s)

class LongFramePeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(kTwoSpawnFloor, 3);
        // Each knows the others' clocks as they are (the peers started together).
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                for (std::uint8_t j = 0; j < 3; ++j)
                    if (j != i)
                        Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + j)), 0.0, 0.1);
                return 0;
            });
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(0, 1), nullptr) << "the joiner's hero is on the host";
        ASSERT_NE(HeroOn(2, 1), nullptr) << "and on the other joiner";
    }
    std::vector<float> Timers() {
        return Each<float>([] { return StatisticsController::GetTime(); });
    }
    // Peer 7 (index 1) decides a hit of 3 by its hero on the floor block of
    // column c; the frame (counted from the decision) on which each peer's copy
    // of the block first shows less health, -1 if none did within a second.
    std::vector<int> FramesUntilTheJoinersHitLands(int c) {
        std::vector<Block*> block;
        std::vector<int> before;
        for (std::size_t i = 0; i < 3; ++i) {
            block.push_back(On(i, [c] { return Map::GetBlock(c, 0); }));
            if (block.back() == nullptr) return {};
            before.push_back(block.back()->health);
        }
        On(1, [&] {
            MapController::DamageBlock(HeroOn(1, 1), block[1], 3, DamageType::Bullet, 0.0f, 0.0f);
            return 0;
        });
        std::vector<int> landed(3, -1);
        for (int f = 0; f <= 60; ++f) {
            for (std::size_t i = 0; i < 3; ++i)
                if (landed[i] < 0 && block[i]->health < before[i]) landed[i] = f;
            peers.Step();
        }
        return landed;
    }
};

TEST_F(LongFramePeers, AJoinerWithALongFrameAgreesWithTheOthersAfterIt) {
    // Once the joiner's hero has been deciding hits for over a second, its
    // hits go to the others to be held from their arrival: each lands the
    // decision delay (0.1 s, six frames) after the decision everywhere.
    FramesUntilTheJoinersHitLands(18);
    peers.Step(10);
    ASSERT_EQ(FramesUntilTheJoinersHitLands(20), std::vector<int>(3, 6));
    peers.Step(10);
    const auto before = Timers();
    ASSERT_NEAR(before[1], before[0], 1.5f / 60.0f) << "the timers agree before";
    ASSERT_NEAR(before[2], before[0], 1.5f / 60.0f);

    // Peer 7's frame, due at t0, ends half a second later; meanwhile the others
    // run the frames due from t0 on.
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const Clock::time_point t0{};
    const Clock::time_point end = t0 + kLongFrames * frame;
    app::RealTimePace pace(frame, t0);
    peers.StepOnly({1});
    for (int f = 0; f < kLongFrames; ++f) peers.StepOnly({0, 2});
    const stalled_pace::CaughtUp caught = stalled_pace::CatchUp(peers, 1, pace, end);
    // It may still run four frames back to back: the rest is lost to its
    // frames. The four it owes run before the others' frame due at the end.
    EXPECT_EQ(caught.lost, (kLongFrames - 1 - 4) * frame);
    EXPECT_EQ(caught.owed, 4);

    peers.Step();
    const auto after = Timers();
    EXPECT_NEAR(after[1], after[0], 1.5f / 60.0f) << "the joiner's timer kept the lost time";
    EXPECT_NEAR(after[2], after[0], 1.5f / 60.0f);
    EXPECT_NEAR(after[0] - before[0], (kLongFrames + 1) / 60.0f, 1e-3);
    // The others read the joiner's clock as they did before its long frame.
    EXPECT_EQ(FramesUntilTheJoinersHitLands(24), std::vector<int>(3, 6));
}

}  // namespace
