// Spikes and mines seen by three peers: only a hero's owner impales it (any
// peer an enemy), a hero that falls onto spikes is impaled once and dead on
// every peer, and a mine clicked from another peer burns its fuse before it
// blows, however often that peer asks for the blast at once.

#include <gtest/gtest.h>

#include <memory>

#include "character_fixture.hpp"
#include "engine/console/console.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "objects/mine.hpp"
#include "objects/proctol_spike.hpp"
#include "objects/spikes.hpp"
#include "peer_group.hpp"

namespace {
using namespace units_test;

const PID kHost(std::uint8_t{6}), kPlayer(std::uint8_t{7}), kLiar(std::uint8_t{8});
constexpr std::size_t kPlayerPeer = 1, kLiarPeer = 2;

int ImpalementColliders(TestMarvadiAnim& u) {
    int n = 0;
    for (engine::Transform* child : u.transform().children())
        if (child->gameObject().name() == "ImpalementCollider") ++n;
    return n;
}

class TrapPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Spikes*> spikes;

    void SetUp() override {
        ThreePeersOnAFloor(peers, 60, 30);
        spikes = peers.OnEach<Spikes>("spikes", [](Spikes& s) {
            s.transform().SetPosition(Map::GetCenterPosition(20, 1));  // on block (20, 0)
        });
    }
    std::vector<TestMarvadiAnim*> Character(float x, float y, const PID& owner, int playerNum,
                                            bool hero) {
        return peers.CharacterOnEach<TestMarvadiAnim>(hero ? "hero" : "soldier", x, y, owner,
                                                      playerNum, hero);
    }
    template <class F>
    void From(std::size_t peer, F&& f) {
        peers.On(peer, [&] {
            f();
            return 0;
        });
        peers.Step(30);
    }
    void SendImpale(std::size_t peer, const std::vector<TestMarvadiAnim*>& unit) {
        From(peer, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*spikes[peer], "ImpaleUnit"), false,
                            unit[peer]);
        });
    }
};

TEST_F(TrapPeers, OnlyAHerosOwnerImpalesItAndAnyPeerAnEnemy) {
    auto hero = Character(100.0f, kFloor, kPlayer, 1, true);
    auto soldier = Character(200.0f, kFloor, kHost, -1, false);
    engine::ConsoleCapture console(peers.engines[0]->console());
    SendImpale(kLiarPeer, hero);
    EXPECT_TRUE(console.Contains("Refused an impalement from peer 8"));
    for (std::size_t i : {0u, 1u}) {
        EXPECT_FALSE(hero[i]->impaledByTransform) << "peer " << i;
        EXPECT_GT(hero[i]->health, 0) << "peer " << i;
    }
    SendImpale(kLiarPeer, soldier);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(soldier[i]->impaledByTransform) << "peer " << i;
        EXPECT_LE(soldier[i]->health, 0) << "peer " << i;
    }
    SendImpale(kPlayerPeer, hero);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(hero[i]->impaledByTransform) << "peer " << i;
}

TEST_F(TrapPeers, AHeroFallingOntoSpikesIsImpaledOnceAndDeadOnEveryPeer) {
    auto hero = Character(320.0f, 300.0f, kPlayer, 1, true);
    peers.Step(120);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(
            peers.On(i, [&] { return hero[i]->impaledByTransform == &spikes[i]->transform(); }));
        EXPECT_LE(hero[i]->health, 0);
        EXPECT_EQ(ImpalementColliders(*hero[i]), 1) << "its body a platform, once";
    }
    // The owner's repeated word (or a late copy) adds no second platform.
    peers.On(kPlayerPeer, [&] {
        spikes[kPlayerPeer]->ImpaleUnitRPC(hero[kPlayerPeer]);
        return 0;
    });
    EXPECT_EQ(ImpalementColliders(*hero[kPlayerPeer]), 1);
}

TEST_F(TrapPeers, AMineClickedFromAnotherPeerBurnsItsFuseHoweverOftenItAsksForABlast) {
    for (auto& e : peers.engines)
        e->RegisterTemplate("Mine", [](engine::GameObject& go) { go.AddComponent<Mine>(); });
    auto mines = peers.OnEach<Mine>("mine", [](Mine& m) {
        m.transform().SetPosition(Map::GetCenterPosition(40, 0));
        Mine::PlantIn(*(*Map::State().blocks)(40, 0), m);
    });
    auto soldier = Character(662.0f, kFloor, kHost, -1, false);  // beside the mine
    std::vector<engine::Ref<TestMarvadiAnim>> bodies(soldier.begin(), soldier.end());
    // The liar asks for the blast at once, twice: the others take a click.
    const auto blastNow = [&] {
        peers.On(kLiarPeer, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*mines[kLiarPeer], "Detonate"), false,
                            true);
            return 0;
        });
    };
    const auto clicked = [&] { return mines[0]->detonated && mines[1]->detonated; };
    blastNow();
    int travel = 0;
    while (!clicked() && travel < 60) {
        peers.Step(1);
        ++travel;
    }
    ASSERT_TRUE(clicked());
    ASSERT_LT(travel, 16) << "the call arrives well within a fuse";
    for (std::size_t i : {0u, 1u}) EXPECT_FALSE(mines[i]->exploded) << "peer " << i;
    blastNow();
    peers.Step(travel + 1);  // the second call has arrived, the fuse still burns
    for (std::size_t i : {0u, 1u}) EXPECT_FALSE(mines[i]->exploded) << "peer " << i;
    peers.Step(60);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_TRUE(mines[i]->exploded) << "peer " << i;
        EXPECT_TRUE(!bodies[i] || bodies[i]->health <= 0) << "the soldier beside it, peer " << i;
    }
}

// A spring spike springs on the host's word only: every peer sees who crosses
// it, and a liar's word to spring it changes nothing.
TEST_F(TrapPeers, OnlyTheHostSpringsASpringSpike) {
    auto springs = peers.OnEach<ProctolSpike>("spring spike", [](ProctolSpike& s) {
        s.transform().SetPosition(Map::GetCenterPosition(40, 1));
    });
    peers.Step(2);
    From(kLiarPeer, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*springs[kLiarPeer], "Trigger"), false);
    });
    peers.Step(10);
    for (std::size_t i : {0u, 1u})
        EXPECT_EQ(springs[i]->state, ProctolSpike::State::Armed) << "peer " << i;
    From(0,
         [&] { Networking::RPC(PID::TargetAll(), RpcSignature(*springs[0], "Trigger"), false); });
    peers.Step(10);
    for (std::size_t i : {0u, 1u})
        EXPECT_NE(springs[i]->state, ProctolSpike::State::Armed) << "peer " << i;
}

}  // namespace
