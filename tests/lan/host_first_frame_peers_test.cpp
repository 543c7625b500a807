// The host's first frame of a level is long (the level's start is a heavy
// frame on a loaded machine). Nothing of the host's level stepped in that
// time while the joiners, begun at its zero, stepped on: its pace runs the
// frames that frame overran back to back after it, so its level's time and
// its world step together and stand where the joiners' do. The start count,
// which waits its 4.1 s (0.2, then 0.55, 0.35 and 0.5 for the three numbers,
// 2 for the go and 0.5 after it) from the level's first frame, then ends 4.1 s
// of level time after that frame on the host, and on the two joiners begun at
// the host's zero within the few frames the zero's word takes to reach them,
// their timers equal to the host's. A pace that kept the overrun as lost time
// ran the host's timer on by the stall while its world stood: its count ended
// at 4.78 s rather than 4.12 (a stall of 40 frames).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>

#include "app/real_time_pace.hpp"
#include "loading_peers.hpp"
#include "net/level_zero.hpp"
#include "players/hero_controller.hpp"

namespace {

class HostFirstFramePeers : public lan_test::LoadingPeers {
  protected:
    bool Began(std::size_t i) { return !Waiting(i) && LevelTime(i) > 0.0f; }
    bool CountdownOver(std::size_t i) {
        return On(i, [] { return HeroController::isCountdownFinished(); });
    }
    // The host's first frame lasts `stall` more of the joiners' frames.
    void PlayWithTheHostsFirstFrameLongBy(int stall) {
        constexpr double kFrame = 1.0 / 60.0;
        constexpr float kCount = 0.2f + 0.55f + 0.35f + 0.5f + 2.0f + 0.5f;
        // The joiners' loads end first; the host's half a second later.
        for (std::size_t i = 0; i < 3; ++i) BeginLoad(i);
        peers.Step();
        for (std::size_t i = 1; i < 3; ++i) LoadRows(i, lan_test::kSoldierAndGeneral);
        peers.Step(30);
        LoadRows(0, lan_test::kSoldierAndGeneral);
        ASSERT_TRUE(peers.StepUntil([&] { return Began(0); }, 20));
        const float first = LevelTime(0);
        // The host's first frame, due at `due`, ends `stall` frames late; its
        // pace runs the frames it owes from there, the joiners standing.
        using Clock = app::RealTimePace::Clock;
        const Clock::duration frame =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
        const Clock::time_point due{};
        app::RealTimePace pace(frame, due);
        for (int f = 0; f < stall; ++f) peers.StepOnly({1, 2});
        const Clock::time_point end = due + (stall + 1) * frame;
        app::PaceFrame(*peers.engines[0], pace, end);
        int owed = 0;
        while (pace.Due() < end && owed <= stall) {
            peers.StepOnly({0});
            app::PaceFrame(*peers.engines[0], pace, end);
            ++owed;
        }
        EXPECT_EQ(owed, stall);
        ASSERT_TRUE(peers.StepUntil([&] { return Began(1) && Began(2); }, 3 * 60));

        float countEnds[3] = {-1, -1, -1};
        int timeApart[3] = {};
        for (int f = 0; f < 6 * 60; ++f) {
            peers.Step();
            for (std::size_t i = 0; i < 3; ++i)
                if (countEnds[i] < 0 && CountdownOver(i)) countEnds[i] = LevelTime(i);
            for (std::size_t i = 1; i < 3; ++i)
                if (std::fabs(LevelTime(i) - LevelTime(0)) > 1e-4f) ++timeApart[i];
        }
        // The count ends on the frame after its last wait runs out.
        EXPECT_NEAR(countEnds[0], first + kCount, 1.5 * kFrame);
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_EQ(timeApart[i], 0) << "peer " << 6 + i;
            EXPECT_GE(countEnds[i], countEnds[0] - 1e-4f) << "peer " << 6 + i;
            EXPECT_LE(countEnds[i], countEnds[0] + 4 * kFrame) << "peer " << 6 + i;
        }
    }
};

TEST_F(HostFirstFramePeers, AnOrdinaryFirstFrameStartsTheCountOnEveryPeerWithinTheWordsWay) {
    PlayWithTheHostsFirstFrameLongBy(0);
}

TEST_F(HostFirstFramePeers, AHostsLongFirstFrameIsSteppedAndItsLevelStandsWithTheJoiners) {
    PlayWithTheHostsFirstFrameLongBy(40);
}

}  // namespace
