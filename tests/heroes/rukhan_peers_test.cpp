// Rukhan's dash on three peers: every peer runs the press from the owner's
// button, dashes at the same height and catches the same soldier on its blade,
// and the count of specials left is the owner's on all of them.

#include <gtest/gtest.h>

#include <vector>

#include "../units/character_fixture.hpp"
#include "heroes/roster/rukhan.hpp"
#include "net/instantiation_controller.hpp"
#include "peer_group.hpp"

namespace {
using namespace units_test;

const PID kPlayer(std::uint8_t{7});

TEST(RukhanPeers, TheDashRunsAndCatchesTheSameSoldierOnEveryPeer) {
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 20);
    auto hero = peers.CharacterOnEach<Rukhan>("rukhan", 100.0f, kFloor, kPlayer, 1, true);
    auto mook = peers.CharacterOnEach<TestMarvadiAnim>("soldier", 140.0f, kFloor,
                                                       PID(std::uint8_t{6}), -1, false);
    // The owner's count reaches every peer.
    peers.On(1, [&] {
        hero[1]->SetSpecialAmmo(2);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            EXPECT_EQ(hero[i]->SpecialAmmo(), 2) << "peer " << i;
            mook[i]->health = 50;
            hero[i]->PressSpecial();
            return 0;
        });
    std::vector<bool> dashed(3, false), carried(3, false);
    for (int f = 0; f < 50; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                if (hero[i]->DashRunning()) {
                    dashed[i] = true;
                    EXPECT_NEAR(hero[i]->y, kFloor, 1.5f) << "peer " << i;
                }
                if (mook[i]->impaledByTransform.get() == &hero[i]->transform()) carried[i] = true;
                return 0;
            });
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(dashed[i]) << "the dash ran";
        EXPECT_TRUE(carried[i]) << "the soldier rode the blade";
        EXPECT_FALSE(hero[i]->DashRunning()) << "and it ended";
        EXPECT_EQ(mook[i]->impaledByTransform.get(), nullptr) << "thrown off";
        EXPECT_EQ(hero[i]->SpecialAmmo(), 1) << "the owner's count";
    }
}

}  // namespace
