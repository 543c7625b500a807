// Bullets against walls: of the mini-gun's bullets only every third one hurts
// the block it hits (the count is the game's own, not shared between games);
// the ricochet bullet gains 0.25, 0.20, 0.15 and 0.10 s on its first four
// bounces and ends on its eighth, ends at once when fired point-blank, and
// turns flat shots up and down by turns.

#include <gtest/gtest.h>

#include <memory>

#include "bullets_fixture.hpp"
#include "damage_recorder.hpp"
#include "projectiles/bullets/burst_bullets.hpp"
#include "projectiles/bullets/ricochet_bullets.hpp"

namespace {

using bullets_test::BulletLevel;

class BulletWalls : public BulletLevel {
  protected:
    DamageRecorder& WallRecorder() {
        return Front(18, 1)->gameObject().AddComponent<DamageRecorder>();
    }
};

TEST_F(BulletWalls, EveryThirdMiniGunBulletDamagesTheWall) {
    auto& wall = WallRecorder();
    const std::string kind = Kind<MookMiniGunBullet>(2, 0.8f, 6.0f);
    for (int i = 0; i < 6; ++i) {
        engine::Ref<Projectile> shot =
            Shoot<MookMiniGunBullet>(kind, 240.0f, 16.0f, 400.0f, 0.0f, -1);
        Frames(12);
        EXPECT_FALSE(shot) << "bullet " << i;
    }
    ASSERT_EQ(wall.damage.size(), 6u);
    const int expected[] = {0, 0, 2, 0, 0, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(wall.damage[i].damage, expected[i]) << "bullet " << i;

    // Another game counts from its own start.
    engine::Engine other;
    engine::Engine::Scope scope(other);
    EXPECT_EQ(MookMiniGunBullet::miniGunBulletCount(), 0);
}

// The bullet put against the wall again and again, flying flat at it: the life
// each bounce gives, and the end on the eighth.
TEST_F(BulletWalls, RicochetLifeFallsAndTheEighthBounceEnds) {
    engine::Ref<GulvaneBullet> shot =
        Shoot<GulvaneBullet>(Kind<GulvaneBullet>(3, 1.0f, 6.0f), 150.0f, 40.0f, 400.0f, 0.0f, 0);
    ASSERT_TRUE(shot);
    shot->fireTime = -1.0;        // long fired
    Front(18, 1)->health = 1000;  // the wall outlasts the bounces
    const float gained[] = {0.25f, 0.20f, 0.15f, 0.10f, 0.0f, 0.0f, 0.0f};
    for (float gain : gained) {
        shot->SetXY(268.0f, 16.0f);
        shot->xI = 400.0f;
        shot->yI = 0.0f;
        shot->life = 1.0f;
        shot->HitWalls();
        EXPECT_NEAR(shot->life, 1.0f + gain, 1e-5f) << "bounce " << shot->bounceCount;
        EXPECT_LT(shot->xI, 0.0f);
        EXPECT_FALSE(shot->gameObject().IsDestroyRequested());
    }
    shot->SetXY(268.0f, 16.0f);
    shot->xI = 400.0f;
    shot->yI = 0.0f;
    shot->HitWalls();
    EXPECT_EQ(shot->bounceCount, 8);
    EXPECT_TRUE(shot->gameObject().IsDestroyRequested());
    EXPECT_EQ(heard.Count("bullet_ricochet"), 8);
}

TEST_F(BulletWalls, APointBlankRicochetShotEndsOnTheWall) {
    auto& wall = WallRecorder();
    engine::Ref<GulvaneBullet> shot =
        Shoot<GulvaneBullet>(Kind<GulvaneBullet>(3, 1.0f, 6.0f), 270.0f, 16.0f, 400.0f, 0.0f, 0);
    Frames(2);
    EXPECT_FALSE(shot);
    EXPECT_EQ(wall.damage.size(), 1u);
}

// Two bullets each bouncing flat off the wall: the first turns up, the next
// down, whichever bullet it is.
TEST_F(BulletWalls, FlatRicochetsOfDifferentBulletsAlternate) {
    const std::string kind = Kind<GulvaneBullet>(3, 1.0f, 6.0f);
    float climbs[2];
    for (float& climb : climbs) {
        engine::Ref<GulvaneBullet> shot =
            Shoot<GulvaneBullet>(kind, 150.0f, 40.0f, 400.0f, 0.0f, 0);
        shot->fireTime = -1.0;
        shot->SetXY(268.0f, 16.0f);
        shot->HitWalls();
        climb = shot->yI;
        EXPECT_FLOAT_EQ(shot->xI, -200.0f);
        engine_.Destroy(shot->gameObject());
    }
    EXPECT_FLOAT_EQ(climbs[0], 200.0f);
    EXPECT_FLOAT_EQ(climbs[1], -200.0f);
}

}  // namespace
