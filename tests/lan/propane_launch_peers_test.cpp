// Three peers of one process (6 the host, 7 and 8) with a propane tank under
// an earth roof. What sets a tank off reaches a joiner a frame or more after
// the host; the host decides the take-off, and every peer's tank takes off on
// the frame the host's word names. So on every frame each joiner's tank stands
// where the host's does, and its flight breaks the same roof on one frame.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "propane_tank_peers.hpp"

namespace {

using propane_peers::TankPeers;

// The tank is set off on the host and on each joiner a frame apart, as a
// blast that reaches them late sets it off; or on a joiner alone. Either way
// the flight starts on one frame everywhere, and every frame each joiner shows
// the host's tank and the host's roof.
TEST(PropaneLaunchPeers, EveryPeersTankTakesOffOnTheHostsFrameAndBreaksTheSameRoof) {
    for (const bool hostFirst : {true, false}) {
        SCOPED_TRACE(hostFirst ? "set off on the host, then the joiners"
                               : "set off on joiner 8 alone");
        TankPeers peers;
        peers.Start();
        ASSERT_NE(peers.On(0, TankPeers::Tank), nullptr);
        const std::string before = peers.Seen(0);
        int apart[3] = {}, flyingFrames = 0;
        for (int f = 0; f < 60 * 3; ++f) {
            if (hostFirst && f == 0) peers.SetOff(0);
            if (hostFirst && f == 1) peers.SetOff(1);
            if (hostFirst && f == 2) peers.SetOff(2);
            if (!hostFirst && f == 0) peers.SetOff(2);
            peers.Step();
            const std::string host = peers.Seen(0);
            for (std::size_t i = 1; i < 3; ++i) apart[i] += peers.Seen(i) != host;
            flyingFrames += peers.On(0, [] { return TankPeers::Tank()->flying; });
        }
        for (std::size_t i = 1; i < 3; ++i)
            EXPECT_EQ(apart[i], 0) << "frames peer " << 6 + i << "'s tank stood apart";
        // The scene happened: the tank flew, burst and broke the roof.
        EXPECT_GT(flyingFrames, 10);
        const std::string after = peers.Seen(0);
        EXPECT_NE(after.find("exploded"), std::string::npos) << after;
        EXPECT_NE(after.substr(after.rfind(' ')), before.substr(before.rfind(' ')));
    }
}

// The take-off's moment is the host's word: a joiner's sets nothing off on any
// peer, nor does a second word of the host's restart a tank in flight.
TEST(PropaneLaunchPeers, OnlyTheHostsWordNamesTheTakeOff) {
    TankPeers peers;
    peers.Start();
    peers.On(1, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*TankPeers::Tank(), "LaunchRPC"), true);
        return 0;
    });
    peers.Step(30);
    EXPECT_EQ(peers.Flying(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(peers.Collect([] { return TankPeers::Tank()->launchMoment.waiting; }),
              (std::vector<bool>{false, false, false}));
    // The host's own word sets it off everywhere on one frame.
    peers.SetOff(0);
    int apart = 0;
    for (int f = 0; f < 20; ++f) {
        peers.Step();
        const std::vector<bool> flying = peers.Flying();
        apart += flying[1] != flying[0] || flying[2] != flying[0];
    }
    EXPECT_EQ(peers.Flying(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(apart, 0);
    const std::vector<float> left = peers.Collect([] { return TankPeers::Tank()->flyingTime; });
    peers.On(0, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*TankPeers::Tank(), "LaunchRPC"), true);
        return 0;
    });
    peers.Step(10);
    const std::vector<float> later = peers.Collect([] { return TankPeers::Tank()->flyingTime; });
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_LT(later[i], left[i]) << "peer " << 6 + i << "'s flight ran on";
}

}  // namespace
