// The village's blocks on two peers: a barb shooter that every peer triggers
// sends out one barb, spawned by the host, and fires again after a reset.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile.hpp"
#include "terrain/barb_shooter.hpp"

namespace {

// Rock on the shooter's left, open air on its right.
std::shared_ptr<MapData> ShooterLevel() {
    auto record = level_test::Draw({
        "........................................",
        ".S......................................",
        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
    });
    (*record->foregroundBlocks)(2, 1) = TerrainType::AlienBarbShooter;
    return record;
}

struct VillagePeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(77);
            LevelSelectionController::LoadFromMapData(ShooterLevel());
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

int Shots() {
    int n = 0;
    for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>())
        n += p->gameObject().activeInHierarchy();
    return n;
}

}  // namespace

TEST(VillagePeers, ABarbShooterHitOnEveryPeerSendsOneBarbFromTheHost) {
    VillagePeers peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(40);
    auto hitAll = [&] {
        for (std::size_t i = 0; i < 2; ++i)
            peers.On(i, [] {
                auto* shooter = dynamic_cast<AlienBarbShooter*>(Map::GetBlock(2, 1));
                EXPECT_NE(shooter, nullptr);
                if (!shooter) return 0;
                EXPECT_FLOAT_EQ(shooter->direction.x, 1.0f);  // out of its open right side
                shooter->Damage(DamageObject(1, DamageType::Bullet, 0, 0, 32, 16, nullptr));
                shooter->Damage(DamageObject(1, DamageType::Bullet, 0, 0, 32, 16, nullptr));
                return 0;
            });
    };
    hitAll();
    peers.Step(20);  // past the 0.15 s delay and the spawn's delivery
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(peers.On(i, Shots), 1) << "peer " << i;
        peers.On(i, [] {
            EXPECT_TRUE(dynamic_cast<AlienBarbShooter*>(Map::GetBlock(2, 1))->hasShhotProjectile);
            return 0;
        });
    }
    // A later hit fires nothing more; a reset arms it again.
    hitAll();
    peers.Step(30);
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [] {
            auto* shooter = dynamic_cast<AlienBarbShooter*>(Map::GetBlock(2, 1));
            EXPECT_TRUE(shooter->hasShhotProjectile);
            shooter->ResetBlock();
            EXPECT_FALSE(shooter->hasShhotProjectile);
            shooter->StartFiring();
            EXPECT_TRUE(shooter->firing);
            return 0;
        });
}
