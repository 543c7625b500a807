// A shot through spilt oil: a blob on its path catches fire (one beside the
// path does not), and an oily block within 12 under the shot starts burning
// (a plain one does not).

#include <gtest/gtest.h>

#include "bullets_fixture.hpp"
#include "map/map.hpp"
#include "objects/oil_particle.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/block.hpp"

namespace {

using World::Doodads::DoodadOilParticle;

class ShotOil : public bullets_test::BulletLevel {
  protected:
    // A blob held in the air at (x, y) (it drops after its first quarter second).
    static DoodadOilParticle& Blob(float x, float y) {
        DoodadOilParticle& b = *DoodadOilParticle::Spawn({x, y}, 30.0f, {0.0f, 0.0f}, false);
        b.gravity = false;
        return b;
    }
    void Fire(float x, float y) {
        ProjectileController::SpawnProjectileLocally(
            engine_.Template(projectile_templates::kHeroBullet), nullptr, x, y, 400.0f, 0.0f, 0,
            0.0f, 42);
        Frames(40);
    }
};

}  // namespace

TEST_F(ShotOil, ABlobOnItsPathCatchesFireAndOneBesideItDoesNot) {
    DoodadOilParticle& onPath = Blob(200.0f, 60.0f);
    DoodadOilParticle& beside = Blob(240.0f, 50.0f);
    Frames(1);
    ASSERT_FALSE(onPath._onFire);
    Fire(150.0f, 60.0f);
    EXPECT_TRUE(onPath._onFire);
    EXPECT_FALSE(beside._onFire) << "10 below the path";
}

// The floor's top is at 8: a shot at 18 has it 10 below.
TEST_F(ShotOil, AnOilyBlockUnderItsPathStartsBurning) {
    Block* oily = Map::GetBlock(12, 0);
    Block* plain = Map::GetBlock(16, 0);
    ASSERT_NE(oily, nullptr);
    ASSERT_NE(plain, nullptr);
    oily->isOily = true;
    Fire(60.0f, 18.0f);
    EXPECT_GT(oily->extras().burnTime, 0.0f);
    EXPECT_LE(plain->extras().burnTime, 0.0f);
}
