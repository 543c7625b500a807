// Cindrow's lift-off on three peers: every peer runs the press from the
// owner's button, and only the owner makes the flame wall, which every peer
// then has, set up from the owner's call.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../units/character_fixture.hpp"
#include "heroes/drones/drone.hpp"
#include "heroes/roster/cindrow.hpp"
#include "net/instantiation_controller.hpp"
#include "peer_group.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace units_test;

const PID kPlayer(std::uint8_t{7});

// Three peers on a floor, with the jetpack's take-off flames.
void ThreePeers(PeerGroup& peers) {
    ThreePeersOnAFloor(peers, 40, 20);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            drone_templates::Register(*peers.engines[i]);
            return 0;
        });
}

TEST(GunnerHeroesPeers, CindrowsLiftOffMakesOneFlameWallSetUpOnEveryPeer) {
    PeerGroup peers;
    ThreePeers(peers);
    auto hero = peers.CharacterOnEach<Cindrow>("cindrow", 100.0f, kFloor, kPlayer, 1, true);
    // Every peer runs the press from the owner's synced button.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            hero[i]->liftOffBlastFlameWall = InstantiationController::GetPrefabFromResourceName(
                drone_templates::kLiftOffFlameWall);
            hero[i]->SetSpecialAmmo(2);
            hero[i]->PressSpecial();
            return 0;
        });
    // The wall lives a few frames; each peer sees the owner's, set up, and no other.
    std::vector<std::size_t> most(3, 0);
    std::vector<bool> setUp(3, false);
    for (int f = 0; f < 40; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                const auto walls =
                    engine::Engine::Current().FindObjectsOfType<FlameWallExplosion>();
                most[i] = std::max(most[i], walls.size());
                for (FlameWallExplosion* w : walls)
                    if (w->IsSetUp() && w->playerNum == 1) setUp[i] = true;
                return 0;
            });
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(most[i], 1u) << "only the owner makes the wall";
        EXPECT_TRUE(setUp[i]) << "set up from the owner's call";
        EXPECT_EQ(hero[i]->SpecialAmmo(), 1);
    }
}

}  // namespace
