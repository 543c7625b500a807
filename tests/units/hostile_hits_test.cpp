// Three peers on a drawn level: peer 6 hosts, 7 plays and 8 lies. A forwarded
// hit, knock or move of a unit and a remote destruction of a block stand only
// where the receiver's own world bears them out: the decider of the hit, within
// the shooter's reach; the same calls from a peer whose hero is there are taken.

#include <gtest/gtest.h>

#include <memory>

#include "character_fixture.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "recording_world.hpp"
#include "terrain/block.hpp"
#include "units/forwarded_hits.hpp"

namespace {
using namespace units_test;

const PID kHost(std::uint8_t{6}), kPlayer(std::uint8_t{7}), kLiar(std::uint8_t{8});
constexpr std::size_t kLiarPeer = 2;

engine::Object* AsObject(engine::Behaviour* b) {
    return static_cast<engine::Object*>(b);
}

class HostileHits : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<std::shared_ptr<RecordingWorld>> worlds;

    // A level 120 cells wide (1,920 units) with ground along its bottom row.
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        peers.Connect();
        for (std::size_t i = 0; i < peers.engines.size(); ++i) {
            worlds.push_back(std::make_shared<RecordingWorld>());
            peers.On(i, [&] {
                peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
                UnitWorld::Install(worlds[i]);
                MakeLevel(120, 10);
                Fill(*peers.engines[i], 0, 119, 0, 0);
                return 0;
            });
        }
    }
    // One character per peer under one id, owned by `owner`, standing at x.
    std::vector<TestMarvadiAnim*> Character(float x, const PID& owner, int playerNum, bool hero) {
        return peers.CharacterOnEach<TestMarvadiAnim>(hero ? "hero" : "soldier", x, kFloor, owner,
                                                      playerNum, hero);
    }
    // A level block on row 1 of column c under one id on every peer.
    std::vector<Block*> BlockAt(int c) {
        return peers.OnEach<Block>("block", [c](Block& b) {
            b.groundType = GroundType::Earth;
            b.collumn = c;
            b.row = 1;
            b.transform().SetPosition(Map::GetCenterPosition(c, 1));
            (*Map::State().blocks)(c, 1) = &b;
        });
    }
    // Every peer moves its copy of `units` to x.
    void MoveTo(const std::vector<TestMarvadiAnim*>& units, float x) {
        for (std::size_t i = 0; i < units.size(); ++i)
            peers.On(i, [&] {
                units[i]->SetXY(x, kFloor);
                units[i]->SetPosition();
                return 0;
            });
    }
    // Runs `f` on the liar's peer, then lets its calls arrive and come due.
    template <class F>
    void Liar(F&& f) {
        peers.On(kLiarPeer, [&] {
            f();
            return 0;
        });
        peers.Step(30);
    }
};

// The liar's hero stands 1,300 units from the host's soldier: its "hit" on the
// soldier is refused there, the same hit once the hero stands beside the
// soldier is taken by every peer.
TEST_F(HostileHits, AHitNamingAShooterOutOfReachIsRefused) {
    auto soldier = Character(100.0f, kHost, -1, false);
    auto liar = Character(1400.0f, kLiar, 1, true);
    const auto hit = [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*soldier[kLiarPeer], "Damage"), false, 1,
                        DamageType::Bullet, 0.0f, 0.0f, 1, AsObject(liar[kLiarPeer]), 100.0f,
                        kFloor, 0.0, true);
    };
    const int health = soldier[0]->health;
    engine::ConsoleCapture console(peers.engines[0]->console());
    Liar(hit);
    EXPECT_TRUE(console.Contains("Refused a forwarded hit on a unit from peer 8"));
    EXPECT_TRUE(console.Contains("out of the reach"));
    EXPECT_EQ(soldier[0]->health, health);
    EXPECT_EQ(soldier[1]->health, health);
    MoveTo(liar, 130.0f);
    Liar(hit);
    EXPECT_EQ(soldier[0]->health, health - 1);
    EXPECT_EQ(soldier[1]->health, health - 1);
}

// A knock or a move of the host's soldier from a peer with no unit that may hit
// it there is refused; from the peer whose hero stands beside it, a knock is
// taken and so is a move of a few cells, but not a move across the level.
TEST_F(HostileHits, KnocksAndMovesComeFromTheOwnerOrAPossibleDecider) {
    auto soldier = Character(100.0f, kHost, -1, false);
    auto liar = Character(1400.0f, kLiar, 1, true);
    const auto knock = [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*soldier[kLiarPeer], "Knock"), false,
                        DamageType::Explosion, 300.0f, 300.0f, false);
    };
    const auto move = [&](float x) {
        return [&, x] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature(*soldier[kLiarPeer], "SetPositionAndVelocity"), false, x,
                            kFloor, 0.0f, 0.0f);
        };
    };
    Liar(knock);
    Liar(move(140.0f));
    for (std::size_t i : {0u, 1u}) {
        EXPECT_FLOAT_EQ(soldier[i]->x, 100.0f) << "peer " << i;
        EXPECT_FLOAT_EQ(soldier[i]->xI, 0.0f) << "peer " << i;
    }
    MoveTo(liar, 130.0f);
    Liar(move(1100.0f));
    for (std::size_t i : {0u, 1u}) EXPECT_LT(soldier[i]->x, 200.0f) << "peer " << i;
    Liar(move(140.0f));
    for (std::size_t i : {0u, 1u}) EXPECT_FLOAT_EQ(soldier[i]->x, 140.0f) << "peer " << i;
    Liar(knock);
    for (std::size_t i : {0u, 1u})
        EXPECT_GT(soldier[i]->x, 141.0f) << "peer " << i << ": the knock of a possible decider";
}

// A block is destroyed remotely only by the host or by the peer whose decided
// hit on it the receiver took.
TEST_F(HostileHits, ABlockFallsOnlyToThePeerThatDecidedItsHit) {
    auto liar = Character(100.0f, kLiar, 1, true);
    auto hitBlock = BlockAt(10);
    auto otherBlock = BlockAt(30);
    const auto destroy = [&](std::vector<Block*>& b) {
        return [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature(*b[kLiarPeer], "DestroyBlockInternal"), false, false);
        };
    };
    engine::ConsoleCapture console(peers.engines[0]->console());
    Liar(destroy(hitBlock));
    EXPECT_TRUE(console.Contains("Refused the destruction of a block from peer 8"));
    for (std::size_t i : {0u, 1u}) EXPECT_FALSE(hitBlock[i]->destroyed) << "peer " << i;
    // The liar's hero hits the block (harmlessly): that peer decides the hit and
    // tells the others.
    Liar([&] {
        MapController::DamageBlock(liar[kLiarPeer], hitBlock[kLiarPeer], 0, DamageType::Bullet,
                                   0.0f, 0.0f);
    });
    Liar(destroy(otherBlock));
    Liar(destroy(hitBlock));
    for (std::size_t i : {0u, 1u}) {
        EXPECT_TRUE(hitBlock[i]->destroyed) << "peer " << i;
        EXPECT_FALSE(otherBlock[i]->destroyed) << "peer " << i;
    }
}

}  // namespace
