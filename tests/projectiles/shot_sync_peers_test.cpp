// A synced shot on three peers in one process: the copies on the other peers
// follow their owner's place (blended) and speed (switched), whatever shot it is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/effects_random.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/bullets/bullet_templates.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/character_controller.hpp"

namespace {

const PID kShooter(std::uint8_t{7});
constexpr std::size_t kShooterPeer = 1;

class ShotSyncPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<TestMarvadiAnim*> shooter;

    void SetUp() override {
        std::vector<std::string> rows(14, std::string(40, '.'));
        rows.push_back(std::string(40, '#'));
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(52);
                LevelSelectionController::LoadFromMapData(level_test::Draw(rows));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [i] {
                EffectsRandom::Reset(200 + static_cast<int>(i));
                return 0;
            });
        peers.Step(10);
        shooter = peers.CharacterOnEach<TestMarvadiAnim>("hero", 48.0f, 40.0f, kShooter, 1, true);
        peers.Step(4);
    }
    // The shot's copy on each peer (null where there is none).
    std::vector<Projectile*> Shots() {
        return peers.Collect([]() -> Projectile* {
            auto all = engine::Engine::Current().FindObjectsOfType<Projectile>();
            return all.empty() ? nullptr : all.front();
        });
    }
};

TEST_F(ShotSyncPeers, TheCopiesFollowTheOwnersPlaceAndSpeed) {
    peers.On(kShooterPeer, [&] {
        return ProjectileController::SpawnProjectileOverNetwork(
            engine::Engine::Current().Template(bullet_templates::kPiercing), shooter[kShooterPeer],
            100.0f, 120.0f, 90.0f, 0.0f, true, 1, false, false, 0.0f);
    });
    // Until the copies are made on the others.
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            for (Projectile* shot : Shots())
                if (!shot) return false;
            return true;
        },
        30));
    auto shots = Shots();
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(shots[i], nullptr) << "peer " << i;
        // Long enough to outlive the test on every peer.
        peers.On(i, [&, i] {
            shots[i]->life = 100.0f;
            return 0;
        });
    }
    // The owner alone turns its shot back and slows it; the others run theirs on
    // as they were fired, until the owner's state reaches them.
    peers.On(kShooterPeer, [&] {
        Projectile* s = shots[kShooterPeer];
        s->SetXY(300.0f, 150.0f);
        s->xI = -20.0f;
        s->yI = 5.0f;
        return 0;
    });
    // A second of frames: a dozen sends and the blending delay.
    peers.Step(60);
    const auto owner = peers.On(kShooterPeer, [&] {
        return std::vector<float>{shots[kShooterPeer]->x, shots[kShooterPeer]->y};
    });
    for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
        const auto copy = peers.On(i, [&, i] {
            Projectile* s = shots[i];
            return std::vector<float>{s->x, s->y, s->xI, s->yI};
        });
        EXPECT_FLOAT_EQ(copy[2], -20.0f) << "peer " << i;
        EXPECT_FLOAT_EQ(copy[3], 5.0f) << "peer " << i;
        // A copy trails its owner by the blending delay at most: a few units at 20
        // a second, where one left alone would be some 90 units further right.
        EXPECT_NEAR(copy[0], owner[0], 6.0f) << "peer " << i;
        EXPECT_NEAR(copy[1], owner[1], 2.0f) << "peer " << i;
    }
}

}  // namespace
