// The undead suicide soldier on a small level: alerted by a hero ahead he
// screams, runs at him, leaps once the hero is within reach instead of going
// off beside him, and bursts where he lands, hurting the hero; killed, he goes
// off 0.6 to 0.8 s later. Knocked onto his face he lies dazed and bursts 1.75 s
// after he fell; held in a portal he minds no alert and no fire; his head stays
// on; torn apart first, his blast keeps 0.55 of its force.

#include <gtest/gtest.h>

#include <tuple>

#include "core/random/run_seeds.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "enemy_fixture.hpp"

namespace {
using namespace enemy_test;

class UndeadSuicideTest : public EnemyTest {
  protected:
    MookSuicideUndead* soldier = nullptr;
    UndeadSuicideAI* brain = nullptr;
    engine::Ref<MookSuicideUndead> ref;

    void SetUp() override {
        EnemyTest::SetUp();
        RunSeeds::Fix(99);
    }
    void Soldier(int c, int facing) {
        std::tie(soldier, brain) = Place<MookSuicideUndead, UndeadSuicideAI>(c, facing, 1);
        ref = engine::Ref<MookSuicideUndead>(soldier);
    }
};

TEST_F(UndeadSuicideTest, HeLeapsAtTheHeroAheadAndBurstsWhereHeLands) {
    Soldier(8, 1);
    Character hero = Hero(16);
    Frames(2);
    Vulnerable(hero);
    int leptAt = -1, burstAt = -1;
    for (int f = 0; f < 900 && burstAt < 0; ++f) {
        Frames(1);
        if (leptAt < 0 && ref && ref->leaps > 0) leptAt = f;
        if (!ref || ref->exploded) burstAt = f;
    }
    ASSERT_GE(leptAt, 0) << "he leapt";
    EXPECT_GT(burstAt, leptAt) << "and burst after the leap, not beside the hero";
    EXPECT_LT(hero.unit->health, 100) << "the hero was caught in it";
}

TEST_F(UndeadSuicideTest, KilledHeGoesOffWithinASecond) {
    Soldier(8, 1);
    Frames(2);
    soldier->Damage(5, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, soldier->x, soldier->y + 8.0f);
    int burstAt = -1;
    for (int f = 0; f < 120 && burstAt < 0; ++f) {
        Frames(1);
        if (!ref || ref->exploded) burstAt = f + 1;
    }
    ASSERT_GE(burstAt, 0);
    // 0.6 to 0.8 s, a frame either way (and the killing hit's own frame).
    EXPECT_GE(burstAt, 35);
    EXPECT_LE(burstAt, 50);
}

TEST_F(UndeadSuicideTest, KnockedOntoHisFaceHeLiesDazedAndBurstsAfterOneSecondAndThreeQuarters) {
    Soldier(8, 1);
    Frames(2);
    soldier->FallOnFace();
    EXPECT_FALSE(brain->enabled()) << "dazed: his brain stops";
    int burstAt = -1;
    for (int f = 1; f <= 150 && burstAt < 0; ++f) {
        Frames(1);
        if (!ref || ref->exploded) burstAt = f;
    }
    // 2 s down to 0.25: 105 frames, a frame either way.
    EXPECT_GE(burstAt, 104);
    EXPECT_LE(burstAt, 106);
}

TEST_F(UndeadSuicideTest, HeldInAPortalHeMindsNoAlertNorFire) {
    Soldier(8, 1);
    Frames(2);
    soldier->StartSummoningAnimation();
    EXPECT_TRUE(soldier->PlayingSummoningAnimationIntro());
    soldier->FullyAlert(soldier->x + 32.0f, soldier->y, 0);
    soldier->BurnInternal(1, 1);
    EXPECT_FALSE(brain->IsAlerted());
    EXPECT_LE(soldier->burnTime, 0.0f);
    soldier->StopSummoningAnimation();
    EXPECT_FALSE(soldier->PlayingSummoningAnimation());
    soldier->FullyAlert(soldier->x + 32.0f, soldier->y, 0);
    EXPECT_TRUE(brain->IsAlerted());
}

TEST_F(UndeadSuicideTest, HisHeadStaysOnAndTornApartFirstHisBlastKeepsLessForce) {
    Soldier(8, 1);
    soldier->health = soldier->maxHealth = 12;
    Frames(2);
    soldier->HeadShot(4, DamageType::Bullet, 0.0f, 0.0f, 1, soldier->x, soldier->y + 16.0f,
                      nullptr);
    EXPECT_FALSE(soldier->decapitated);
    EXPECT_EQ(soldier->health, 8);
    const float force = soldier->blastForce;
    soldier->Gib(DamageType::Explosion, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(soldier->blastForce, force * 0.55f);
    EXPECT_TRUE(soldier->exploded);
}

}  // namespace
