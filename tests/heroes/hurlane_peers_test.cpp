// Hurlane's cooking on three peers: the owner's word stops the cooking on the
// others; a peer that does not own him is refused, and the cooking goes on;
// the grenade the owner fires flies alike on every peer.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "engine/console/console.hpp"
#include "heroes/roster/hurlane.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/grenades/primary_fire_grenade.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace units_test;

const PID kPlayer(std::uint8_t{7});
constexpr std::size_t kPlayerPeer = 1, kLiarPeer = 2;

TEST(HurlanePeers, OnlyTheOwnerStopsTheCookingOnTheOthers) {
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 20);
    auto hero = peers.CharacterOnEach<Hurlane>("hurlane", 100.0f, kFloor, kPlayer, 1, true);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            // Cooking without end, so that only the call can stop it.
            hero[i]->cookGrenadeMaxTime = 1e6f;
            hero[i]->isCookingGrenade = true;
            return 0;
        });
    const auto send = [&](std::size_t from) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*hero[from], "StopCookingGrenadeRPC"),
                            false);
            return 0;
        });
        peers.Step(30);
    };
    engine::ConsoleCapture console(peers.engines[0]->console());
    send(kLiarPeer);
    EXPECT_TRUE(console.Contains("Refused")) << "logged";
    for (std::size_t i : {0u, 1u}) {
        EXPECT_TRUE(hero[i]->isCookingGrenade) << "peer " << i;
        EXPECT_GT(hero[i]->cookGrenadeTime, 0.4f) << "peer " << i;
    }
    send(kPlayerPeer);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_FALSE(hero[i]->isCookingGrenade) << "peer " << i;
        EXPECT_FLOAT_EQ(hero[i]->cookGrenadeTime, 0.0f) << "peer " << i;
    }
}

}  // namespace

namespace {

// The owner fires a grenade cooked 0.75 s: every peer has it, with half its
// fuse, flying the same arc.
TEST(HurlanePeers, TheOwnersCookedGrenadeFliesAlikeOnEveryPeer) {
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 20);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            projectile_templates::Register(*peers.engines[i]);
            return 0;
        });
    auto hero = peers.CharacterOnEach<Hurlane>("hurlane", 100.0f, kFloor, kPlayer, 1, true);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            hero[i]->primaryGrenade =
                &peers.engines[i]->Template(projectile_templates::kGrenadePrimaryFire);
            return 0;
        });
    peers.On(kPlayerPeer, [&] {
        hero[kPlayerPeer]->cookGrenadeTime = 0.75f;
        hero[kPlayerPeer]->isCookingGrenade = true;
        hero[kPlayerPeer]->UseFire();
        return 0;
    });
    peers.Step(20);
    std::vector<engine::Vector3> at;
    std::vector<float> fuse;
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            auto all = engine::Engine::Current().FindObjectsOfType<GrenadePrimaryFire>();
            EXPECT_EQ(all.size(), 1u) << "peer " << i;
            if (!all.empty()) {
                at.push_back(all.front()->transform().position());
                fuse.push_back(all.front()->life / all.front()->startLife);
            }
            return 0;
        });
    ASSERT_EQ(at.size(), 3u);
    // Half the fuse when fired, less the flight so far.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(fuse[i], 0.5f) << "peer " << i;
        EXPECT_GT(fuse[i], 0.1f) << "peer " << i;
    }
    EXPECT_NEAR(fuse[0], fuse[2], 1e-4f);
    // The two that heard of it fly it alike; the owner's left a frame or two sooner.
    EXPECT_NEAR(at[0].x, at[2].x, 1.0f);
    EXPECT_NEAR(at[0].y, at[2].y, 1.0f);
    EXPECT_NEAR(at[0].x, at[kPlayerPeer].x, 24.0f);
}

}  // namespace
