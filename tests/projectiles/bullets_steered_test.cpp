// The hand-flown bullet and the seeking bullet: after each push the first
// settles back to 400 along its direction; the second leaves at 30 % of its
// speed, locks onto the first visible enemy within 80 and steers at the point
// where he stood, or flies straight on when it finds nobody.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bullets_fixture.hpp"
#include "engine/time/time.hpp"
#include "projectiles/bullets/remote_bullets.hpp"
#include "projectiles/bullets/ricochet_bullets.hpp"

namespace {

using bullets_test::BulletLevel;

class SteeredBullets : public BulletLevel {
  protected:
    SteeredBullets()
        : BulletLevel({std::string(80, '.'), std::string(80, '.'), std::string(80, '.'),
                       std::string(80, '.'), std::string(80, '.'), std::string(80, '#')}) {}
};

// From 800 the larger part of the speed eases to 400 by 8t a frame, t being
// a third of the frame; the smaller part is left alone.
TEST_F(SteeredBullets, TheRemoteBulletSettlesTo400) {
    const struct { float xI, yI; } pushes[] = {{800.0f, 0.0f}, {0.0f, 800.0f}};
    for (const auto& push : pushes) {
        engine::Ref<RemoteBullet> shot =
            Shoot<RemoteBullet>(Kind<RemoteBullet>(5, 3.0f), 300.0f, 80.0f, push.xI, push.yI, 0);
        ASSERT_TRUE(shot);
        EXPECT_FLOAT_EQ(shot->GetSuggestedSpeed(), 800.0f);
        Frames(1);
        const float t = std::clamp(engine::Time::deltaTime() * 0.33f, 0.0f, 0.0334f);
        float v = push.xI != 0.0f ? std::abs(shot->xI) : std::abs(shot->yI);
        for (int f = 0; f < 30; ++f) {
            Frames(1);
            v += (400.0f - v) * 8.0f * t;
        }
        if (push.xI != 0.0f) {
            EXPECT_NEAR(shot->xI, v, 0.5f);
            EXPECT_FLOAT_EQ(shot->yI, 0.0f);
        } else {
            EXPECT_NEAR(shot->yI, v, 0.5f);
            EXPECT_FLOAT_EQ(shot->xI, 0.0f);
        }
        EXPECT_LT(v, 600.0f);
        EXPECT_FALSE(shot->StopBeingControlled());
        shot->life = 0.29f;
        EXPECT_TRUE(shot->StopBeingControlled());
        engine_.Destroy(shot->gameObject());
        Frames(1);
    }
}

TEST_F(SteeredBullets, TheSeekerLocksOntoTheFirstEnemyWithin80) {
    auto& soldier = Unit(360.0f, -1);
    Frames(1);
    OpenToHarm(soldier, 100);
    engine::Ref<BulletSeeking> shot =
        Shoot<BulletSeeking>(Kind<BulletSeeking>(1, 1.2f, 6.0f), 300.0f, 60.0f, 300.0f, 0.0f, 0);
    ASSERT_TRUE(shot);
    EXPECT_FLOAT_EQ(shot->speed, 90.0f);  // 30 % of 300
    EXPECT_FLOAT_EQ(shot->angle, std::numbers::pi_v<float> / 2.0f);
    for (int f = 0; f < 30 && shot && !shot->foundMook; ++f) Frames(1);
    ASSERT_TRUE(shot);
    ASSERT_TRUE(shot->foundMook);
    EXPECT_FLOAT_EQ(shot->targetX, 360.0f);
    EXPECT_FLOAT_EQ(shot->targetY, soldier.y + soldier.height / 2.0f);
    // The point is where he stood: it stays when he moves.
    soldier.SetXY(420.0f, soldier.y);
    Frames(3);
    if (shot) {
        EXPECT_FLOAT_EQ(shot->targetX, 360.0f);
    }
}

TEST_F(SteeredBullets, ASeekerThatFindsNobodyFliesStraightOn) {
    auto& far = Unit(600.0f, -1);  // 300 away: out of reach
    Frames(1);
    OpenToHarm(far, 100);
    engine::Ref<BulletSeeking> shot =
        Shoot<BulletSeeking>(Kind<BulletSeeking>(1, 1.2f, 6.0f), 300.0f, 60.0f, 300.0f, 0.0f, 0);
    Frames(30);
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->foundMook);
    EXPECT_NEAR(shot->angle, std::numbers::pi_v<float> / 2.0f, 1e-3f);
    EXPECT_NEAR(shot->yI, 0.0f, 0.5f);
    EXPECT_GT(shot->xI, 250.0f);  // back near its full speed
}

}  // namespace
