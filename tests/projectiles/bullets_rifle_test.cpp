// The staggered burst and the corpse-sparing bullet: a burst leaves the muzzle
// over up to 0.075 s (the waiting bullets stand still), every other bullet
// dealing 2; a bullet that spares corpses passes a body to hit the living one
// behind it, while one that does not stops on the body.

#include <gtest/gtest.h>

#include "bullets_fixture.hpp"
#include "projectiles/bullets/burst_bullets.hpp"

namespace {

using bullets_test::BulletLevel;

class RifleBullets : public BulletLevel {};

// With the counter c before each shot: delay = 0.015 (c mod 2) + 0.03 (c mod 3),
// one more count when c mod 5 is 0, then damage 2 when the count is odd.
TEST_F(RifleBullets, ABurstLeavesStaggeredWithEveryOtherBulletWeaker) {
    const std::string kind = Kind<BulletAndrevo>(3, 1.0f);
    const struct {
        float delay;
        int damage;
    } expected[] = {{0.0f, 2}, {0.06f, 3}, {0.015f, 2}, {0.03f, 3}, {0.075f, 3}};
    for (const auto& e : expected) {
        auto* shot = Shoot<BulletAndrevo>(kind, 60.0f, 60.0f, 400.0f, 0.0f, 0);
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->delay, e.delay, 1e-5f);
        EXPECT_EQ(shot->damage, e.damage);
        if (e.delay > 0.0f) {
            Frames(1);
            EXPECT_FLOAT_EQ(shot->x, 60.0f);  // still waiting at the muzzle
        }
        engine_.Destroy(shot->gameObject());
        Frames(1);
    }
}

TEST_F(RifleBullets, ABulletThatSparesCorpsesPassesThem) {
    for (bool hitDead : {false, true}) {
        SCOPED_TRACE(hitDead);
        auto& corpse = Unit(100.0f, -1);
        auto& living = Unit(140.0f, -1);
        Frames(1);
        OpenToHarm(living, 20);
        OpenToHarm(corpse, 20);
        corpse.health = 0;
        auto* shot =
            Shoot<BulletParrox>(Kind<BulletParrox>(3, 0.5f), 70.0f, 16.0f, 400.0f, 0.0f, 0);
        ASSERT_NE(shot, nullptr);
        shot->hitDeadUnits = hitDead;
        Frames(20);
        EXPECT_EQ(living.health, hitDead ? 20 : 17);
        engine_.Destroy(corpse.gameObject());
        engine_.Destroy(living.gameObject());
        Frames(1);
    }
}

}  // namespace
