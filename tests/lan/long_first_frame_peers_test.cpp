// Two joiners whose loads end before the host's begin the level at the host's
// zero. The first one's first frame of the level is long: the host steps six
// more frames before it ends, and its pace keeps that time as lost. From there
// its level timer and the standing soldier's and general's animation frames
// equal the host's on every frame, as the other joiner's do. Before, the
// units of that joiner counted its first frame as the timer's reading of the
// frame's end, and waited for the next frame's reading to stand there to make
// up the frame they counted as their own on the host; the kept time moved the
// timer on first, and every unit of the level stepped a frame after the
// host's from then on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "app/real_time_pace.hpp"
#include "enemies/mook_general.hpp"
#include "loading_peers.hpp"
#include "net/level_zero.hpp"

namespace {

class LongFirstFramePeers : public lan_test::LoadingPeers {
  protected:
    bool Began(std::size_t i) { return !Waiting(i) && LevelTime(i) > 0.0f; }
};

TEST_F(LongFirstFramePeers, AJoinerWhoseFirstFrameAtTheHostsZeroKeptLostTimeStepsOnTheHostsFrames) {
    constexpr double kFrame = 1.0 / 60.0;
    constexpr int kStall = 6;
    // The host goes to the level first; the joiners follow a frame later and
    // their loads end at once, the host's half a second later.
    BeginLoad(0);
    peers.Step();
    for (std::size_t i = 1; i < 3; ++i) {
        BeginLoad(i);
        LoadRows(i, lan_test::kSoldierAndGeneral);
    }
    peers.Step(30);
    LoadRows(0, lan_test::kSoldierAndGeneral);
    // Up to the frame on which the joiners' levels begin.
    ASSERT_TRUE(peers.StepUntil([&] { return Began(1) || Began(2); }, 20));
    ASSERT_TRUE(Began(1) && Began(2));
    ASSERT_TRUE(On(1, [] { return HostsLevelZero::BeganAt().has_value(); }));
    // The first joiner's first frame of the level lasts kStall more of the
    // host's frames.
    for (int f = 0; f < kStall; ++f) peers.StepOnly({0, 2});
    app::KeepLostTime(*peers.engines[1], kStall * kFrame);

    std::vector<Mook*> units[3] = {Soldiers(0), Soldiers(1), Soldiers(2)};
    ExpectTheSoldierAndTheGeneral(units);
    ExpectTheHostsFramesFor(3 * 60, units);
}

}  // namespace
