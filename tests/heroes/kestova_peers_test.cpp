// Kestova's lightning on three peers: each peer runs his pulses from its own
// copy of him, and every bolt ends at the same point on all of them, since
// the fan's angles come from the hero's own seeded stream.

#include <gtest/gtest.h>

#include <vector>

#include "../units/character_fixture.hpp"
#include "heroes/roster/kestova.hpp"
#include "net/instantiation_controller.hpp"
#include "peer_group.hpp"

namespace {
using namespace units_test;

const PID kPlayer(std::uint8_t{7});

TEST(KestovaPeers, EveryPeerThrowsTheSameFan) {
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 20);
    auto hero = peers.CharacterOnEach<Kestova>("kestova", 200.0f, kFloor, kPlayer, 1, true);
    std::vector<std::vector<engine::Vector3>> ends(3);
    for (int pulse = 0; pulse < 6; ++pulse) {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                hero[i]->PerformZap();
                for (const Kestova::Bolt& b : hero[i]->lastBolts) ends[i].push_back(b.end);
                return 0;
            });
        peers.Step(1);
    }
    ASSERT_EQ(ends[0].size(), 12u);
    // The fan opened: the first pulse goes straight up, the later ones do not.
    EXPECT_NE(ends[0][10].x, ends[0][11].x);
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ends[i].size(), ends[0].size());
        for (std::size_t k = 0; k < ends[0].size(); ++k) {
            EXPECT_FLOAT_EQ(ends[i][k].x, ends[0][k].x) << k;
            EXPECT_FLOAT_EQ(ends[i][k].y, ends[0][k].y) << k;
        }
    }
}

}  // namespace
