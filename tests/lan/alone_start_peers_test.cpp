// Joiners whose level would begin on its own: their loads end and the host's
// word of its zero does not come within the hold's three seconds (the host's
// load ends later still), or it comes while their estimate of the host's clock
// is seconds behind the host's (the host's clock kept a long stall of its own
// that the pings have not learnt yet), so that the estimate does not reach it
// within the hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "enemies/mook_general.hpp"
#include "loading_peers.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "net/networking.hpp"
#include "rules/statistics_controller.hpp"

namespace {

class AloneStartPeers : public lan_test::LoadingPeers {
  protected:
    void Load(std::size_t i) { LoadRows(i, lan_test::kSoldierAndGeneral); }
    // Only the host tells its zero, to a level that began on its own too: the
    // second joiner's word of one is refused on the first.
    void ExpectNoZeroFromAJoiner() {
        if (Waiting(1)) return;
        On(2, [] {
            Networking::AdminRPC(PID(std::uint8_t{7}), false,
                                 RpcSignature::Static<HostsLevelZero>("TellLevelZero"),
                                 ::Connect::Timef() - 0.5f);
            return 0;
        });
        peers.Step(6);
        EXPECT_FALSE(On(1, [] { return HostsLevelZero::BeganAt().has_value(); }))
            << "a joiner's word of a zero";
        EXPECT_TRUE(On(1, [] { return HostsLevelZero::RunsOnItsOwn(); }));
    }
    // The host goes to the level first and the joiners follow a frame later;
    // their loads end at once, the host's `hostLoadsLater` frames later. Once
    // the host's word has come, each joiner reads the host's zero, and its
    // timer and the standing soldier's and general's animation frames equal
    // the host's on every frame of three seconds.
    void ExpectTheHostsFrames(int hostLoadsLater) {
        BeginLoad(0);
        peers.Step();
        for (std::size_t i = 1; i < 3; ++i) {
            BeginLoad(i);
            Load(i);
        }
        peers.Step(hostLoadsLater);
        ExpectNoZeroFromAJoiner();
        Load(0);
        std::vector<Mook*> units[3] = {Soldiers(0), Soldiers(1), Soldiers(2)};
        ExpectTheSoldierAndTheGeneral(units);
        // A fifth of a second for the host's word and its join sync to arrive.
        peers.Step(12);
        ExpectTheHostsFramesFor(3 * 60, units);
        for (std::size_t i = 1; i < 3; ++i)
            EXPECT_TRUE(On(i, [] { return HostsLevelZero::BeganAt().has_value(); }))
                << "peer " << 6 + i << " reads the host's zero";
    }
};

// The host's load ends four seconds after the joiners', a second after their
// levels began on their own. Before, each joiner's timer was set back to the
// host's when its time came with the join sync, and the units, which had
// counted the joiner's own second, held until the timer was back where they
// stood and stepped the frames of that second ahead of the host's from there
// (54 of 180 frames apart here; for the rest of the level in a level whose
// units move meanwhile).
TEST_F(AloneStartPeers, AJoinerThatBeganOnItsOwnTakesTheHostsZeroAndItsUnitsTheOwnersFrames) {
    ExpectTheHostsFrames(4 * 60);
}

// The host's load ends half a second after the joiners', whose estimate of
// the host's clock is four seconds behind it. The host's word moves the
// estimate on to its zero, and each joiner's level begins there on the frame
// after the word, on the host's frames: its timer stands behind the host's by
// the word's way (two frames here), which the pings put right as they learn
// the host's clock, and never further. Before, the word came within the wait
// but the estimate did not reach it there: the level began on its own three
// seconds after its load, a level time ahead of the host's as far as that
// start came before the host's zero.
TEST_F(AloneStartPeers, AJoinerWhoseEstimateIsBehindTheHostsZeroBeginsAtItWithTheHost) {
    peers.Step(5 * 60);  // (an estimate below zero reads as none)
    for (std::size_t i = 1; i < 3; ++i)
        On(i, [&] {
            ::Connect::SetPeerClock(PID(std::uint8_t{6}), -4.0, 0.1);
            return 0;
        });
    BeginLoad(0);
    peers.Step();
    for (std::size_t i = 1; i < 3; ++i) {
        BeginLoad(i);
        Load(i);
    }
    peers.Step(30);
    Load(0);
    int began[3] = {0, -1, -1};
    float mostApart[3] = {};
    for (int f = 1; f <= 3 * 60; ++f) {
        peers.Step();
        for (std::size_t i = 1; i < 3; ++i) {
            if (began[i] < 0 && !Waiting(i)) began[i] = f;
            if (began[i] < 0 || f < began[i] + 2) continue;
            mostApart[i] = std::max(mostApart[i], std::fabs(LevelTime(i) - LevelTime(0)));
        }
    }
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_GE(began[i], 1) << "peer " << 6 + i;
        EXPECT_LE(began[i], 6) << "peer " << 6 + i;
        EXPECT_TRUE(On(i, [] { return HostsLevelZero::BeganAt().has_value(); }))
            << "peer " << 6 + i << " reads the host's zero";
        EXPECT_LE(mostApart[i], 2.0f / 60.0f + 1e-4f) << "peer " << 6 + i << "'s level time";
    }
}

}  // namespace
