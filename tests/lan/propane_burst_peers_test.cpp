// Three peers of one process (6 the host, 7 and 8) with a propane tank that
// the host sets off. A shot that strikes the flying tank counts on the peer
// that decided it alone, which used to burst its tank at once while the others
// burst theirs when its word of the blast came, frames later. The host decides
// the burst's moment, and every peer's tank bursts on that frame.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "net/ids.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "propane_tank_peers.hpp"
#include "units/damage_object.hpp"
#include "units/damage_type.hpp"

namespace {

using propane_peers::TankPeers;

constexpr int kNotYet = -1;

// The strike: a hit that counts on the peer it is dealt on (the damage of a
// hero's bullet, with no sender whose camera is asked).
void Strike(TankPeers& peers, std::size_t i) {
    peers.On(i, [] {
        TankPeers::Tank()->gameObject().SendMessage(
            "Damage", DamageObject(3, DamageType::Bullet, 0.0f, 0.0f, 0.0f, 0.0f, nullptr));
        return 0;
    });
}

// The host sets the tank off; once it flies everywhere, the flight's fourth
// frame brings a strike to one peer alone: the host, or joiner 8 whose decided
// hit on the tank the host took. Every frame each joiner shows the host's
// tank and roof, and every tank bursts on one frame, long before its flight's
// end.
TEST(PropaneBurstPeers, ATankStruckInFlightOnOnePeerBurstsOnOneFrameOnEveryPeer) {
    for (const std::size_t struck : {std::size_t{0}, std::size_t{2}}) {
        SCOPED_TRACE(struck == 0 ? "struck on the host" : "struck on joiner 8");
        TankPeers peers;
        peers.Start();
        ASSERT_NE(peers.On(0, TankPeers::Tank), nullptr);
        if (struck != 0)
            peers.On(0, [&] {
                TankPeers::Tank()->NoteDecider(PID(static_cast<std::int32_t>(6 + struck)));
                return 0;
            });
        peers.SetOff(0);
        ASSERT_TRUE(peers.StepUntil(
            [&] {
                return peers.Flying() == std::vector<bool>{true, true, true};
            },
            60));
        int apart[3] = {}, burstAt[3] = {kNotYet, kNotYet, kNotYet};
        for (int f = 0; f < 60; ++f) {
            if (f == 3) Strike(peers, struck);
            peers.Step();
            const std::string host = peers.Seen(0);
            for (std::size_t i = 1; i < 3; ++i) apart[i] += peers.Seen(i) != host;
            for (std::size_t i = 0; i < 3; ++i)
                if (burstAt[i] == kNotYet &&
                    peers.On(i, [] { return TankPeers::Tank()->Exploded(); }))
                    burstAt[i] = f;
        }
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_EQ(apart[i], 0) << "frames peer " << 6 + i << "'s tank stood apart";
            EXPECT_EQ(burstAt[i], burstAt[0]) << "peer " << 6 + i << " burst on another frame";
        }
        // The strike burst it: its flight of 1.25 s (75 frames) had far to go.
        EXPECT_NE(burstAt[0], kNotYet);
        EXPECT_LT(burstAt[0], 30);
    }
}

// A joiner with no hit on the tank and no unit near cannot have it burst, nor
// name the burst's moment; the host's own word bursts it on every peer.
TEST(PropaneBurstPeers, OnlyAPeerThatStruckTheTankAsksAndOnlyTheHostNamesTheBurst) {
    TankPeers peers;
    peers.Start();
    peers.SetOff(0);
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            return peers.Flying() == std::vector<bool>{true, true, true};
        },
        60));
    peers.On(1, [] {
        Networking::RPC(PID::TargetServer(), RpcSignature(*TankPeers::Tank(), "Burst"), true);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*TankPeers::Tank(), "BurstRPC"), true);
        return 0;
    });
    peers.Step(20);
    // A burst tank keeps its flight's flag, so what shows the refusal is that
    // no peer's tank broke.
    EXPECT_EQ(peers.Collect([] { return TankPeers::Tank()->Exploded(); }),
              (std::vector<bool>{false, false, false}));
    EXPECT_EQ(peers.Collect([] { return TankPeers::Tank()->burstMoment.waiting; }),
              (std::vector<bool>{false, false, false}));
    peers.On(0, [] {
        TankPeers::Tank()->Burst();
        return 0;
    });
    int apart = 0;
    for (int f = 0; f < 20; ++f) {
        peers.Step();
        const std::vector<bool> burst = peers.Collect([] { return TankPeers::Tank()->Exploded(); });
        apart += burst[1] != burst[0] || burst[2] != burst[0];
    }
    EXPECT_EQ(peers.Collect([] { return TankPeers::Tank()->Exploded(); }),
              (std::vector<bool>{true, true, true}));
    EXPECT_EQ(apart, 0);
}

}  // namespace
