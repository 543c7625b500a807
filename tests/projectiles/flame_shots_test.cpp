// The flame and the fire shotgun's pellet: a flame fired left is mirrored once
// and never turned; it flies through a barrier; one that has burnt out leaves
// nothing; a pellet knocks each unit it passes once with 3 explosion damage,
// whatever its own damage, and drops a flame puff every 8 units, mirrored the
// way it flies.

#include <gtest/gtest.h>

#include <cmath>

#include "projectiles/flame_shots.hpp"
#include "thrown_fixture.hpp"
#include "units/character_controller.hpp"

namespace {

class FlameShots : public thrown_test::ThrownLevel {
  protected:
    std::string flame = Kind<FlameBullet>(2, 0.5f, 6.0f);
    std::string pellet = Kind<FlameShotgunProjectile>(9, 0.3f, 8.0f);
};

TEST_F(FlameShots, AFlameFiredLeftIsMirroredOnceAndNeverTurned) {
    engine::Ref<FlameBullet> f = Shoot<FlameBullet>(flame, 300.0f, 40.0f, -200.0f, -60.0f, 0);
    ASSERT_TRUE(f);
    Frames(5);
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->transform().localScale().x, -1.0f);
    EXPECT_NEAR(f->transform().eulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(FlameShots, AFlameFliesOnThroughABarrier) {
    Box("MobileBarriers", 120.0f, 30.0f, {6.0f, 40.0f, 10.0f});
    engine::Ref<FlameBullet> f = Shoot<FlameBullet>(flame, 80.0f, 30.0f, 200.0f, 0.0f, 0);
    float farthest = 0.0f;
    for (int i = 0; i < 20 && f; ++i) {
        Frames(1);
        if (f) farthest = std::max(farthest, f->x);
    }
    EXPECT_GT(farthest, 140.0f);
}

TEST_F(FlameShots, ABurntOutFlameLeavesNothing) {
    engine::Ref<FlameBullet> f = Shoot<FlameBullet>(flame, 80.0f, 40.0f, 200.0f, 0.0f, 0);
    ASSERT_TRUE(f);
    for (const float life : {0.0f, 0.5f}) {
        seen.flames = seen.shrapnel = 0;
        f->life = life;
        f->MakeEffects(true, 80.0f, 40.0f, false, {}, {});
        EXPECT_EQ(seen.flames > 0, life > 0.0f) << life;
        EXPECT_EQ(seen.shrapnel > 0, life > 0.0f) << life;
    }
}

TEST_F(FlameShots, APelletKnocksEachUnitOnceWithThreeExplosionDamage) {
    std::vector<TestMarvadiAnim*> units = {&Unit(100.0f, -1), &Unit(116.0f, -1), &Unit(132.0f, -1)};
    Frames(1);
    for (auto* u : units) OpenToHarm(*u, 20);
    engine::Ref<FlameShotgunProjectile> p =
        Shoot<FlameShotgunProjectile>(pellet, 80.0f, 14.0f, 300.0f, 0.0f, 0);
    for (int i = 0; i < 30 && p; ++i) Frames(1);
    EXPECT_FALSE(p);
    for (auto* u : units) {
        EXPECT_EQ(u->health, 17);
        EXPECT_EQ(u->lastDamageType, DamageType::Explosion);
    }
}

TEST_F(FlameShots, APelletDropsAPuffEveryEightUnits) {
    const std::string slow = Kind<FlameShotgunProjectile>(9, 2.0f, 8.0f);
    engine::Ref<FlameShotgunProjectile> p =
        Shoot<FlameShotgunProjectile>(slow, 40.0f, 40.0f, 100.0f, 0.0f, 0);
    Frames(1, 0.01f);
    seen.flames = 0;
    const float x0 = p->transform().position().x;
    // 80 units at one unit a frame from 41: a puff once it is more than 8
    // past the last, from where it started at 40: at 49, 58 ... 121.
    Frames(80, 0.01f);
    ASSERT_TRUE(p);
    const float travelled = p->transform().position().x - x0;
    EXPECT_NEAR(travelled, 80.0f, 1.0f);
    EXPECT_EQ(seen.flames, 9);
}

TEST_F(FlameShots, APelletsFlamePuffsFaceTheWayItFlies) {
    for (const float xI : {100.0f, -100.0f}) {
        seen.flames = 0;
        engine::Ref<FlameShotgunProjectile> p =
            Shoot<FlameShotgunProjectile>(pellet, 200.0f, 40.0f, xI, 0.0f, 0);
        Frames(1);
        ASSERT_TRUE(p);
        EXPECT_GE(seen.flames, 1) << xI;
        EXPECT_FLOAT_EQ(seen.flameXScale, xI > 0 ? 1.0f : -1.0f) << xI;
        EXPECT_FLOAT_EQ(seen.flameYScale, 1.0f) << xI;
    }
}

}  // namespace
