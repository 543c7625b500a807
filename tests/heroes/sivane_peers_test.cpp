// Sivane's exploding heart on three peers: the heart her owner's peer fixed to
// a victim bursts once on every peer, from the one call that peer sends; a
// burst in her name sent by a peer that does not own her is refused, logged,
// and blows up nothing anywhere.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "engine/console/console.hpp"
#include "heroes/exploding_heart_count_down.hpp"
#include "heroes/roster/sivane.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "players/hero_controller.hpp"

namespace {
using namespace units_test;

const PID kPlayer(std::uint8_t{7});
constexpr std::size_t kPlayerPeer = 1, kLiarPeer = 2;
constexpr int kPlayerNum = 1;

class SivanePeers : public testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Sivane*> hero;

    void SetUp() override {
        ThreePeersOnAFloor(peers, 40, 20);
        hero = peers.CharacterOnEach<Sivane>("sivane", 100.0f, kFloor, kPlayer, kPlayerNum, true);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                HeroController::SetPlayerCharacter(kPlayerNum, hero[i]);
                ExplodingHeartCountDown::DetonationsHere() = 0;
                return 0;
            });
    }
    void TearDown() override {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                HeroController::SetPlayerCharacter(kPlayerNum, nullptr);
                return 0;
            });
    }
    int Bursts(std::size_t i) {
        return peers.On(i, [] { return ExplodingHeartCountDown::DetonationsHere(); });
    }
};

TEST_F(SivanePeers, AHeartOnTheOwnersPeerBurstsOnceOnEveryPeer) {
    // The palm strike marks its victim on the striker's peer only.
    peers.On(kPlayerPeer, [&] {
        auto& victim = engine::GameObject::Create("victim");
        victim.transform().SetPosition({200.0f, kFloor, 0.0f});
        victim.AddComponent<ExplodingHeartCountDown>().playerNum = kPlayerNum;
        return 0;
    });
    peers.Step(30);  // 0.5 s: not yet
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Bursts(i), 0) << "peer " << i;
    peers.Step(60);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Bursts(i), 1) << "peer " << i;
    peers.Step(120);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Bursts(i), 1) << "once, peer " << i;
}

TEST_F(SivanePeers, AForgedBurstInHerNameIsRefusedAndLogged) {
    engine::ConsoleCapture console(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(
            PID::TargetOthers(), RpcSignature::Static<ExplodingHeartCountDown>("Detonate"), false,
            static_cast<TestMarvadiAnim*>(hero[kLiarPeer]), engine::Vector3{120.0f, kFloor, 0.0f});
        return 0;
    });
    peers.Step(10);
    EXPECT_TRUE(console.Contains("Refused")) << "logged";
    for (std::size_t i : {0u, 1u}) EXPECT_EQ(Bursts(i), 0) << "peer " << i;
}

}  // namespace
