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
