// The undead suicide soldier on a small level: alerted by a hero ahead he
// screams, runs at him, leaps once the hero is within reach instead of going
// off beside him, and bursts where he lands, hurting the hero; killed, he goes
// off 0.6 to 0.8 s later.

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

}  // namespace
