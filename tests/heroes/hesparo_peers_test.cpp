// Hesparo's shot on three peers: his owner fires his five pellets, drawing the
// spread from the hero's own stream, and tells the others, whose copies of him
// fire none of their own; every peer then holds the same five.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../units/character_fixture.hpp"
#include "heroes/roster/hesparo.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace units_test;

TEST(HesparoPeers, EveryPeerFiresTheSameFivePellets) {
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 20);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            projectile_templates::Register(*peers.engines[i]);
            return 0;
        });
    auto hero =
        peers.CharacterOnEach<Hesparo>("hesparo", 100.0f, kFloor, PID(std::uint8_t{7}), 1, true);
    std::vector<std::vector<float>> spreads(3);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            hero[i]->projectile = peers.engines[i]
                                      ->Template(projectile_templates::kHeroBullet)
                                      .GetComponent<Projectile>();
            for (int shot = 0; shot < 2; ++shot)
                hero[i]->FireWeapon(111.0f, kFloor + 8.0f, 300.0f, 0.0f);
            return 0;
        });
    peers.Step(12);  // the owner's word has come
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>())
                spreads[i].push_back(p->yI);
            std::sort(spreads[i].begin(), spreads[i].end());
            return 0;
        });
    ASSERT_EQ(spreads[1].size(), 10u);  // the owner's
    EXPECT_EQ(spreads[0], spreads[1]);
    EXPECT_EQ(spreads[2], spreads[1]);
}

}  // namespace
