// Hurlane's cooking on three peers: the owner's word stops the cooking on the
// others; a peer that does not own him is refused, and the cooking goes on.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "engine/console/console.hpp"
#include "heroes/roster/hurlane.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"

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
