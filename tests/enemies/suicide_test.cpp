// The suicide soldier and his brain: alerted, he screams and runs at the hero
// and blows up next to him; pushing against a wall with nobody near, his fuse
// ends him 1.5 s after it was lit; killed, he blows up 0.7 s after the last
// hit; torn apart first, his blast spares the heroes; blinded, he screams again.

#include <gtest/gtest.h>

#include "ai/suicide_ai.hpp"
#include "enemies/mook_suicide.hpp"
#include "enemy_fixture.hpp"

namespace {
using namespace enemy_test;
using T = EnemyActionType;

class SuicideTest : public EnemyTest {
  protected:
    // The blast tears the soldier apart: he is gone the frame after it.
    engine::Ref<MookSuicide> soldier;
    engine::Ref<SuicideAI> brain;
    bool Gone() const { return !soldier; }
    void Soldier(int c, int facing = 1) {
        auto [u, b] = Place<MookSuicide, SuicideAI>(c, facing, 1);
        soldier = u;
        brain = b;
    }
};

TEST_F(SuicideTest, AlertedHeScreamsRunsAtTheHeroAndBlowsUpNextToHim) {
    Soldier(10);
    Character hero = Hero(22);
    Frames(2);
    Vulnerable(hero);
    const float start = soldier->x;
    float last = start;
    bool screamed = false, lit = false;
    for (int f = 0; f < 900 && !Gone(); ++f) {
        last = soldier->x;
        screamed = screamed || soldier->hasCharged;
        lit = lit || brain->hasLitFuse;
        Frames(1);
    }
    ASSERT_TRUE(Gone());
    EXPECT_TRUE(screamed);
    EXPECT_TRUE(lit);
    EXPECT_GT(last, start + 100.0f) << "ran at the hero";
    EXPECT_LT(std::abs(last - hero.unit->x), 40.0f);
    EXPECT_LT(hero.unit->health, 100);
}

// Half a second at the normal rate, then the remaining 3.5 s of fuse at 3.5
// times the rate: 1.5 s from the fuse's lighting.
TEST_F(SuicideTest, PushingAgainstAWallTheFuseEndsHimInOneAndAHalfSeconds) {
    Fill(engine_, 14, 14, 1, 3);  // a wall ahead
    Soldier(10);
    Frames(2);
    brain->mentalState = MentalState::Alerted;
    brain->seenEnemyNum = -10;
    brain->walkDirection = 1;
    brain->ForceFacingDirection(1);
    brain->ClearActionQueue(false);
    int lit = -1, f = 0;
    for (; f < 600 && !Gone(); ++f) {
        if (lit < 0 && brain->hasLitFuse) lit = f;
        Frames(1);
    }
    ASSERT_TRUE(Gone());
    ASSERT_GE(lit, 0);
    const float seconds = static_cast<float>(f - lit) / 60.0f;
    EXPECT_GT(seconds, 1.4f);
    EXPECT_LT(seconds, 1.75f);
}

TEST_F(SuicideTest, KilledHeBlowsUpSevenTenthsOfASecondAfterTheLastHit) {
    Soldier(10);
    brain->AddAction(T::Wait, 10.0f);
    Frames(2);
    soldier->Damage(5, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, soldier->x, soldier->y);
    ASSERT_LT(soldier->health, 1);
    Frames(30);  // half a second
    ASSERT_FALSE(Gone());
    soldier->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, soldier->x, soldier->y);
    Frames(36);  // 0.6 s after the second hit: the count started again
    ASSERT_FALSE(Gone());
    EXPECT_FALSE(soldier->exploded);
    Frames(12);
    EXPECT_TRUE(Gone());
}

TEST_F(SuicideTest, TornApartFirstHisBlastSparesTheHeroes) {
    Soldier(10);
    brain->AddAction(T::Wait, 10.0f);
    Character hero = Hero(11);
    Frames(2);
    Vulnerable(hero);
    soldier->Gib(DamageType::Bullet, 0.0f, 0.0f);
    EXPECT_TRUE(soldier->exploded);
    EXPECT_EQ(soldier->health, 0);
    EXPECT_EQ(soldier->playerNum(), -1);
    Frames(2);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(hero.unit->health, 100);
}

TEST_F(SuicideTest, ABlindedSoldierScreamsAgain) {
    Soldier(10);
    Frames(2);
    brain->mentalState = MentalState::Alerted;
    brain->ClearActionQueue(false);
    brain->Blind(1.0f);
    EXPECT_TRUE(brain->ActionsContains(T::PlaySpecialSound));
    // Alerted, a full alert changes nothing.
    brain->ClearActionQueue(false);
    brain->FullyAlert(0.0f, 0.0f, 0);
    EXPECT_FALSE(brain->ActionsContains(T::PlaySpecialSound));
}

}  // namespace

namespace {

// A head shot takes his head off when three times its damage reaches his
// health and it is a bullet, blade, knife, fist or silenced bullet: he runs on
// headless at 1 health and 0.4 to 0.8 s later takes a hit of his health and 15,
// which tears him apart: the blast comes at once. Other head shots are plain
// ones.
TEST_F(SuicideTest, AHeadShotBeheadsHimAndHeRunsOnUntilHeDropsAndBlowsUp) {
    struct Case {
        DamageType type;
        int damage, health;
        bool beheads;
    };
    const Case cases[] = {{DamageType::Bullet, 1, 3, true},
                          {DamageType::Blade, 2, 6, true},
                          {DamageType::Bullet, 1, 4, false},
                          {DamageType::Explosion, 5, 3, false}};
    int column = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.damage * 10 + c.health);
        Soldier(column);
        column += 8;
        brain->AddAction(T::Wait, 10.0f);
        Frames(2);
        soldier->health = c.health;
        soldier->HeadShot(c.damage, c.type, 100.0f, 0.0f, 1, soldier->x, soldier->y + 14.0f,
                          nullptr);
        EXPECT_EQ(soldier->decapitated, c.beheads);
        if (!c.beheads) continue;
        EXPECT_EQ(soldier->health, 1);
        int dropped = -1, f = 0;
        for (; f < 200 && !Gone(); ++f) {
            Frames(1);
            if (dropped < 0 && soldier && soldier->health < 1) dropped = f + 1;
        }
        ASSERT_TRUE(Gone());
        EXPECT_GE(dropped, 24);  // 0.4 s
        EXPECT_LE(dropped, 49);  // 0.8 s
        EXPECT_LE(f - dropped, 1);
    }
}

// On his face for a tenth of a second he goes off, and the blast spares the
// hero beside him.
TEST_F(SuicideTest, FallenOnHisFaceHeBlowsUpATenthOfASecondLaterSparingTheHeroes) {
    Soldier(10);
    brain->AddAction(T::Wait, 10.0f);
    Character hero = Hero(11);
    Frames(2);
    Vulnerable(hero);
    soldier->FallOnFace();
    Frames(5);
    ASSERT_TRUE(soldier);
    EXPECT_FALSE(soldier->exploded);
    Frames(3);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(hero.unit->health, 100);
}

// Alerted and dropping faster than 250 for 0.2 s, high above the ground, he
// lets go of ledges (his falling scream); a slow fall keeps his grip.
TEST_F(SuicideTest, DroppingFastHeScreamsAndLetsGoOfLedges) {
    for (float fall : {-300.0f, -200.0f}) {
        SCOPED_TRACE(fall);
        Soldier(fall < -250.0f ? 10 : 20);
        Frames(2);
        brain->mentalState = MentalState::Alerted;
        brain->ClearActionQueue(false);
        brain->AddAction(T::Wait, 10.0f);
        soldier->canLedgeGrapple = true;
        soldier->SetXY(soldier->x, kFloor + 110.0f);
        for (int f = 0; f < 14; ++f) {
            soldier->yI = fall;
            Frames(1);
        }
        EXPECT_EQ(soldier->canLedgeGrapple, fall >= -250.0f);
    }
}

}  // namespace

namespace {
using namespace enemy_test;

class SuicideGround : public EnemyTest {};

// Alerted, he looks for ground 540 down from three rays; calm, or standing on a
// platform, he uses the controller's short probe, which finds nothing 100 up in
// the air.
TEST_F(SuicideGround, AlertedHeFindsTheGroundFarBelowHim) {
    struct Case {
        bool alerted, onPlatform;
        float ground;
    } cases[] = {{true, false, kFloor}, {false, false, -200.0f}, {true, true, -200.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.alerted) + " " + std::to_string(c.onPlatform));
        auto [u, b] = Place<MookSuicide, SuicideAI>(10, 1, 1);
        Frames(1);
        u->SetXY(16.0f * 10, kFloor + 100.0f);
        u->xI = 40.0f;
        u->yI = 0.0f;
        b->mentalState = c.alerted ? MentalState::Alerted : MentalState::Idle;
        u->alwaysStandOnPlatformLayer = c.onPlatform;
        EXPECT_FLOAT_EQ(u->GetGroundHeightGround(), c.ground);
        engine_.Destroy(u->gameObject());
        Frames(1);
    }
}

// Placed in wind he floats: he gains 550 a second downwards, never more than
// 400, until he lands.
TEST_F(SuicideGround, WindDebrisFallsSlowlyUntilItLands) {
    auto [u, b] = Place<MookSuicide, SuicideAI>(10, 1, 1);
    Frames(1);
    u->SetXY(16.0f * 10, kFloor + 300.0f);
    u->yI = 0.0f;
    u->isWindDebris = true;
    // Each falling frame takes 550 × t off his speed (normal gravity takes
    // far more), down to 400 and no further.
    for (int f = 0; f < 60; ++f) {
        const float before = u->yI;
        Frames(1);
        ASSERT_GE(u->yI, -400.0f);
        if (before < 0.0f && before > -390.0f) {
            ASSERT_NEAR(u->yI - before, -550.0f * u->t, 0.5f);
        }
    }
    EXPECT_FLOAT_EQ(u->yI, -400.0f);
    for (int f = 0; f < 120 && u->isWindDebris; ++f) Frames(1);
    EXPECT_FALSE(u->isWindDebris);
    EXPECT_NEAR(u->y, kFloor, 1.0f);
    (void)b;
}

}  // namespace
