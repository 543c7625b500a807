// The field soldiers on one engine: the armoured suit's armour and jets, the
// older brain's patrol extent and the mortar's shot.

#include <gtest/gtest.h>

#include "ai/big_guy_ai.hpp"
#include "ai/mortar_ai.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemies/field/mook_mortar.hpp"
#include "enemy_fixture.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace enemy_test;

class FieldRoster : public EnemyTest {};

// Twelve bullets of 5 are 60 taken, which the armour still holds; the
// thirteenth (65) gets through. 36 acid counts as fire and breaks it; a crush
// always goes through.
TEST_F(FieldRoster, TheSuitsArmourHoldsTo60AndTo35Fire) {
    struct Case {
        const char* what;
        DamageType type;
        int hits, each;
        bool hurt;
    } cases[] = {
        {"12 bullets of 5", DamageType::Bullet, 12, 5, false},
        {"13 bullets of 5", DamageType::Bullet, 13, 5, true},
        {"35 fire", DamageType::Fire, 7, 5, false},
        {"36 acid", DamageType::Acid, 1, 36, true},
        {"one crush", DamageType::Crush, 1, 5, true},
    };
    int column = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [suit, brain] = Place<MookArmouredGuy, ArmouredMookAI>(column, 1, 50);
        column += 5;
        for (int i = 0; i < c.hits; ++i)
            suit->Damage(c.each, c.type, 0.0f, 0.0f, 1, nullptr, suit->x, suit->y);
        // A hit let through hurts at once, or, as fire, is banked to burn.
        EXPECT_EQ(suit->health < 50 || suit->burnDamage > 0, c.hurt) << "health " << suit->health;
    }
}

// Below a quarter tank the jets cut out for the first 0.1 s of every cycle of
// 12 x fuel + 0.2 s (2.6 s at 0.2 fuel); an empty tank never fires.
TEST_F(FieldRoster, TheJetsSputterBelowAQuarterTank) {
    struct Case {
        float fuel, counter, y;
        bool thrust;
    } cases[] = {
        {0.2f, 0.05f, 100.0f, false}, {0.2f, 0.2f, 100.0f, true},  {0.2f, 2.55f, 100.0f, true},
        {0.2f, 2.65f, 100.0f, false}, {0.2f, 2.75f, 100.0f, true}, {0.0f, 1.0f, 100.0f, false},
        {0.5f, 0.05f, 100.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MookArmouredGuy::JetThrusts(c.fuel, c.counter, c.y), c.thrust)
            << "fuel " << c.fuel << " after " << c.counter << " s";
}

// Out of fuel, held up shows the warning and gives no lift.
TEST_F(FieldRoster, AnEmptyTankWarnsAndGivesNoLift) {
    auto [suit, brain] = Place<MookArmouredGuy, ArmouredMookAI>(10, 1, 50);
    suit->jetPackFuel = 0.0f;
    suit->up = true;
    suit->yI = -50.0f;
    suit->RunJetPack();
    EXPECT_TRUE(suit->jetPackFuelWarningOn);
    EXPECT_FLOAT_EQ(suit->yI, -50.0f);
}

// The extent reaches d(n) to a side with n open steps: 4, 20, 36, 48, 64, 80.
TEST_F(FieldRoster, TheOlderBrainsPatrolExtentFollowsTheOpenSteps) {
    const float d[] = {4, 20, 36, 48, 64, 80};
    for (int n = 0; n <= 5; ++n) EXPECT_FLOAT_EQ(EnemyAI::PatrolReach(n), d[n]) << n;

    auto [mortar, brain] = Place<MookMortar, MortarAI>(20, 1, 3);
    brain->maxPatrolBlockRange = 3;
    brain->CheckNearbyBlocks();
    EXPECT_FLOAT_EQ(brain->xMin, mortar->x - 48.0f);
    EXPECT_FLOAT_EQ(brain->xMax, mortar->x + 48.0f);
    brain->maxPatrolBlockRange = 5;
    brain->CheckNearbyBlocks();
    EXPECT_FLOAT_EQ(brain->xMax, mortar->x + 80.0f);
    // A wall two cells to the left leaves one open step that side.
    Fill(engine_, 18, 18, 1, 1);
    brain->CheckNearbyBlocks();
    EXPECT_FLOAT_EQ(brain->xMin, mortar->x - 20.0f);
    brain->Blind();
    EXPECT_FLOAT_EQ(brain->xMin, -1000.0f);
    EXPECT_FLOAT_EQ(brain->xMax, 5000.0f);
}

// With no ground within 64 under it the extent is 32 to each side.
TEST_F(FieldRoster, AnOlderBrainOverAGapPatrolsThirtyTwoEachWay) {
    auto [mortar, brain] = Place<MookMortar, MortarAI>(20, 1, 3);
    mortar->SetXY(mortar->x, 200.0f);
    brain->CheckNearbyBlocks();
    EXPECT_FLOAT_EQ(brain->xMin, mortar->x - 32.0f);
    EXPECT_FLOAT_EQ(brain->xMax, mortar->x + 32.0f);
}

// The mortar's shell leaves straight up, 17 in front of him, at 450.
TEST_F(FieldRoster, TheMortarFiresStraightUp) {
    auto [mortar, brain] = Place<MookMortar, MortarAI>(20, -1, 3);
    engine_.CreateObject("Projectile Controller").AddComponent<ProjectileController>();
    projectile_templates::Register(engine_);
    mortar->projectile = engine_.Template(projectile_templates::kRocket).GetComponent<Projectile>();
    Frames(2);
    mortar->UseFire();
    Projectile* fired = nullptr;
    for (Projectile* p : engine_.FindObjectsOfType<Projectile>())
        if (p != mortar->projectile.get()) fired = p;
    ASSERT_NE(fired, nullptr);
    EXPECT_FLOAT_EQ(fired->xI, 0.0f);
    EXPECT_FLOAT_EQ(fired->yI, 450.0f);
    EXPECT_NEAR(fired->transform().position().x, mortar->x - 17.0f, 0.5f);
}

// A quiet mortar soldier turns and waits but never walks off his spot.
TEST_F(FieldRoster, AQuietMortarNeverWalks) {
    auto [mortar, brain] = Place<MookMortar, MortarAI>(20, 1, 3);
    const float x0 = mortar->x;
    for (int i = 0; i < 40; ++i) {
        brain->Think();
        EXPECT_NE(brain->thinkState, EnemyActionState::Moving) << "think " << i;
    }
    Frames(120);
    EXPECT_NEAR(mortar->x, x0, 1.0f);
}

// In his pause a mortar soldier forgets a seen hero who is dead, most times;
// a number 4 is no player's and is never taken for a dead hero.
TEST_F(FieldRoster, AMortarForgetsOnlyADeadPlayersHero) {
    auto [mortar, brain] = Place<MookMortar, MortarAI>(20, 1, 3);
    Frames(2);
    for (int seen : {0, 4}) {
        SCOPED_TRACE("seen " + std::to_string(seen));
        bool forgot = false;
        for (int i = 0; i < 40 && !forgot; ++i) {
            brain->isAwareOfPlayer = true;
            brain->alertTime = static_cast<float>(engine::Time::time());
            brain->seenPlayerNum = seen;
            brain->thinkCount = 1;  // the pause of the cycle
            brain->DoAlertedThink();
            forgot = !brain->isAwareOfPlayer;
        }
        EXPECT_EQ(forgot, seen == 0) << "no hero of player 0 lives";
    }
}

}  // namespace
