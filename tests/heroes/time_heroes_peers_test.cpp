// The time heroes on three peers: the owner's Daskove special slows every
// peer's world alike, to 0.35 and back; the same call from a peer that does not
// own him is refused and logged, and no world slows. A revive wave's set-up
// from a peer that does not own the wave is refused too. Every peer's copy of
// his burst takes the same first steps. Andrevo's serum, used on every peer
// from his owner's press, raises the same soldier on every peer as his follower.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "engine/console/console.hpp"
#include "engine/time/time.hpp"
#include "heroes/roster/andrevo.hpp"
#include "heroes/roster/daskove.hpp"
#include "heroes/roster/revive_blast.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/bullets/bullet_daskove.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace units_test;

const PID kPlayer(std::uint8_t{7});
constexpr std::size_t kPlayerPeer = 1, kLiarPeer = 2;

float ScaleOn(PeerGroup& peers, std::size_t i) {
    return peers.On(i, [] { return engine::Time::timeScale(); });
}

TEST(TimeHeroesPeers, OnlyTheOwnersDaskoveSlowsEveryWorld) {
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 20);
    auto hero = peers.CharacterOnEach<Daskove>("daskove", 100.0f, kFloor, kPlayer, 1, true);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            hero[i]->SetSpecialAmmo(2);
            return 0;
        });
    engine::ConsoleCapture console(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*hero[kLiarPeer], "DaskoveSpecialRPC"),
                        false);
        return 0;
    });
    peers.Step(10);
    EXPECT_TRUE(console.Contains("Refused")) << "logged";
    for (std::size_t i : {0u, 1u}) {
        EXPECT_FLOAT_EQ(ScaleOn(peers, i), 1.0f) << "peer " << i;
        EXPECT_EQ(peers.On(i, [&] { return hero[i]->SpecialAmmo(); }), 2) << "peer " << i;
    }
    peers.On(kPlayerPeer, [&] {
        hero[kPlayerPeer]->UseSpecial();
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(ScaleOn(peers, i), 0.35f) << "peer " << i;
        EXPECT_EQ(peers.On(i, [&] { return hero[i]->SpecialAmmo(); }), 1) << "peer " << i;
    }
    // Each world's two slowed seconds run out alike.
    peers.Step(400);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ScaleOn(peers, i), 1.0f) << "peer " << i;
}

TEST(TimeHeroesPeers, OnlyTheWavesOwnerSetsItUp) {
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 20);
    auto hero = peers.CharacterOnEach<Daskove>("daskove", 100.0f, kFloor, kPlayer, 1, true);
    auto blast = peers.OnEach<ReviveBlast>("wave", [&](ReviveBlast& b) { b.SetOwner(kPlayer); });
    engine::ConsoleCapture console(peers.engines[0]->console());

    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*blast[kLiarPeer], "Setup"), false, 3,
                        static_cast<TestMarvadiAnim*>(hero[kLiarPeer]));
        return 0;
    });
    peers.Step(10);
    EXPECT_TRUE(console.Contains("Refused")) << "logged";
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(peers.On(i, [&] { return blast[i]->playerNum; }), -1) << "peer " << i;
        EXPECT_FALSE(peers.On(i, [&] { return bool(blast[i]->reviveSource); })) << "peer " << i;
    }
    peers.On(kPlayerPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*blast[kPlayerPeer], "Setup"), false, 1,
                        static_cast<TestMarvadiAnim*>(hero[kPlayerPeer]));
        return 0;
    });
    peers.Step(10);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(peers.On(i, [&] { return blast[i]->playerNum; }), 1) << "peer " << i;
        EXPECT_TRUE(peers.On(i, [&] { return blast[i]->reviveSource.get() == hero[i]; }))
            << "peer " << i;
    }
}

// His owner fires his burst, the bullets' seeds coming from his stream, and
// tells the others: every peer holds the same six, seeded alike, and the
// copies of him fire none of their own.
TEST(TimeHeroesPeers, EveryPeerHoldsTheOwnersBurstSeededAlike) {
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 20);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            projectile_templates::Register(*peers.engines[i]);
            return 0;
        });
    auto hero = peers.CharacterOnEach<Daskove>("daskove", 100.0f, kFloor, kPlayer, 1, true);
    std::vector<std::vector<int>> seeds(3);
    auto seedsHere = [] {
        std::vector<int> out;
        for (BulletDaskove* b : engine::Engine::Current().FindObjectsOfType<BulletDaskove>())
            out.push_back(b->seed);
        std::sort(out.begin(), out.end());
        return out;
    };
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            hero[i]->projectile = peers.engines[i]
                                      ->Template(projectile_templates::kBulletDaskove)
                                      .GetComponent<Projectile>();
            for (int shot = 0; shot < 6; ++shot) hero[i]->UseFire();
            seeds[i] = seedsHere();
            return 0;
        });
    ASSERT_EQ(seeds[1].size(), 6u);  // the owner's
    EXPECT_TRUE(seeds[0].empty() && seeds[2].empty()) << "the copies fire none of their own";
    // Each other peer makes the six when the owner's word comes.
    for (int f = 0; f < 12 && (seeds[0].size() < 6 || seeds[2].size() < 6); ++f) {
        peers.Step();
        for (std::size_t i : {0u, 2u})
            if (seeds[i].size() < 6) seeds[i] = peers.On(i, seedsHere);
    }
    for (std::size_t i : {0u, 2u}) EXPECT_EQ(seeds[i], seeds[1]) << "peer " << i;
}

TEST(TimeHeroesPeers, TheSerumRaisesTheSameFollowerOnEveryPeer) {
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 20);
    auto hero = peers.CharacterOnEach<Andrevo>("andrevo", 100.0f, kFloor, kPlayer, 1, true);
    auto soldier = peers.CharacterOnEach<TestMarvadiAnim>("soldier", 106.0f, kFloor,
                                                          PID(std::uint8_t{6}), -1, false);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            soldier[i]->health = 0;
            hero[i]->SetSpecialAmmo(1);
            return 0;
        });
    peers.Step(2);
    // The press reaches every peer's copy of him.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            hero[i]->UseSpecial();
            return 0;
        });
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(peers.On(i, [&] { return hero[i]->serumFrenzy; }));
        EXPECT_GT(peers.On(i, [&] { return soldier[i]->health; }), 0) << "raised";
        EXPECT_TRUE(peers.On(i, [&] { return soldier[i]->isZombie; }));
        EXPECT_TRUE(peers.On(i, [&] {
            return soldier[i]->reviveSource.get() == static_cast<TestMarvadiAnim*>(hero[i]);
        })) << "his follower";
    }
}

}  // namespace
