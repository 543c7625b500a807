// The armoured suit's minigun and its end: the barrels fire in turn at 700, a
// little up or down; a doomed suit counts twenty ticks, faster to the end, and
// blows apart; the offline self-destruct's blast reaches 72 where a plain one
// reaches 48.

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/big_guy_ai.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemy_fixture.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace enemy_test;

using SuitMinigun = EnemyTest;

TEST_F(SuitMinigun, TheBarrelsFireInTurnAt700) {
    auto [suit, brain] = Place<MookArmouredGuy, ArmouredMookAI>(10, 1, 50);
    engine_.CreateObject("Projectile Controller").AddComponent<ProjectileController>();
    projectile_templates::Register(engine_);
    suit->projectile =
        engine_.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
    Frames(2);
    const float facing = suit->FacingSign();
    std::vector<float> muzzles;
    for (int shot = 0; shot < 4; ++shot) {
        std::vector<Projectile*> before = engine_.FindObjectsOfType<Projectile>();
        suit->UseFire();
        for (Projectile* p : engine_.FindObjectsOfType<Projectile>()) {
            if (p == suit->projectile.get() ||
                std::find(before.begin(), before.end(), p) != before.end())
                continue;
            EXPECT_FLOAT_EQ(p->xI, 700.0f * facing);
            EXPECT_GE(p->yI, -25.0f);
            EXPECT_LE(p->yI, 34.0f);
            EXPECT_NEAR(p->transform().position().y, suit->y + 14.0f, 0.5f);
            muzzles.push_back((p->transform().position().x - suit->x) * facing);
        }
    }
    ASSERT_EQ(muzzles.size(), 4u);
    // The back barrel first, then the front one, 24 ahead, in turn.
    EXPECT_NEAR(muzzles[0], 0.0f, 0.5f);
    EXPECT_NEAR(muzzles[1], 24.0f, 0.5f);
    EXPECT_NEAR(muzzles[2], 0.0f, 0.5f);
    EXPECT_NEAR(muzzles[3], 24.0f, 0.5f);
}

// A dead suit at the self-destruct's stage keeps counting: its first tick
// comes at 0.4667 s, the ticks come faster towards the end, and on the
// twentieth it is blown apart.
TEST_F(SuitMinigun, AnEmptySuitCountsTwentyTicksFasterToTheEndAndBlowsApart) {
    auto [suit, brain] = Place<MookArmouredGuy, ArmouredMookAI>(10, 1, 50);
    Frames(2);
    suit->Damage(50, DamageType::Crush, 0, 0, 1, nullptr, suit->x, suit->y);
    ASSERT_LE(suit->health, 0);
    suit->SetDeathCountRpc(MookArmouredGuy::kSelfDestruct);
    std::vector<double> ticks;
    const double start = engine_.time().time;
    float seen = 0.0f;
    for (int frame = 0; frame < 60 * 10 && !suit->destroyed; ++frame) {
        Frames(1);
        if (suit->deathCountdown != seen) {
            seen = suit->deathCountdown;
            ticks.push_back(engine_.time().time - start);
        }
    }
    ASSERT_TRUE(suit->destroyed);
    ASSERT_EQ(ticks.size(), 20u);
    EXPECT_NEAR(ticks[0], 0.4667, 0.04);
    const double first = ticks[1] - ticks[0], last = ticks[19] - ticks[18];
    // Each tick takes 0.2667 s of a counter that runs 1 + 4 c times as fast, c
    // the ticks so far over 20: 1.2 times after the first, 4.8 before the last.
    EXPECT_NEAR(first, 0.2667 / 1.2, 0.02);
    EXPECT_NEAR(last, 0.2667 / 4.8, 0.02);
}

// In a game on one machine the special starts the self-destruct.
TEST_F(SuitMinigun, OfflineTheSpecialStartsTheSelfDestruct) {
    auto [suit, brain] = Place<MookArmouredGuy, ArmouredMookAI>(10, 1, 50);
    Frames(2);
    suit->PressSpecial();
    Frames(1);
    EXPECT_EQ(suit->deathCount, MookArmouredGuy::kSelfDestruct);
}

// A hero 60 to the side is thrown only by the self-destruct's blast.
TEST_F(SuitMinigun, TheSelfDestructReachesFartherThanAPlainBlast) {
    struct Case {
        const char* what;
        int deathCount;
        bool reaches;
    } cases[] = {{"blown apart", 0, false},
                 {"self-destruct", MookArmouredGuy::kSelfDestruct, true}};
    int column = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [suit, brain] = Place<MookArmouredGuy, ArmouredMookAI>(column, 1, 50);
        Character hero = Hero(0);
        Vulnerable(hero);
        hero.unit->SetXY(suit->x + 60.0f, suit->y);
        hero.unit->SetPosition();
        Frames(2);
        Vulnerable(hero);
        hero.unit->xI = 0.0f;
        suit->deathCount = c.deathCount;
        suit->Gib(DamageType::Explosion, 0.0f, 0.0f);
        EXPECT_EQ(hero.unit->xI > 0.0f, c.reaches) << "xI " << hero.unit->xI;
        Frames(2);
        column += 14;
    }
}

}  // namespace
