// The elite big guy: alerted he runs three times as fast, charges twelve cells
// at a target beyond 96 and leaps once it is within 96, shooting on every
// fourth think; his landings crush the units beside him by how hard he lands.

#include <gtest/gtest.h>

#include "ai/big_guy_ai.hpp"
#include "enemies/mook_big_guy_elite.hpp"
#include "enemy_fixture.hpp"

namespace {
using namespace enemy_test;
using T = EnemyActionType;

class EliteTest : public EnemyTest {
  protected:
    std::vector<T> Types(const PolymorphicAI& b) const {
        std::vector<T> out;
        for (const ActionPtr& a : b.actionQueue) out.push_back(a->type);
        return out;
    }
};

TEST_F(EliteTest, AlertedHeRunsThreeTimesAsFast) {
    auto [m, b] = Place<MookBigGuyElite, BigGuyEliteAI>(10, 1, 30);
    Frames(2);
    m->speed = 40.0f;
    const float calm = m->GetSpeed();
    b->mentalState = MentalState::Alerted;
    EXPECT_NEAR(m->GetSpeed(), 3.0f * calm, 1e-3f);
}

// Thinks 1 to 3 of every four charge a target 200 to his right and leap at one
// within 96; thinks 0 and 4 are the big guy's bursts.
TEST_F(EliteTest, HeChargesAFarTargetLeapsAtANearOneAndShootsEveryFourthThink) {
    Character hero = Hero(5 + 12);  // 192 to his right
    auto [m, b] = Place<MookBigGuyElite, BigGuyEliteAI>(5, 1, 30);
    Frames(2);
    b->mentalState = MentalState::Alerted;
    b->seenEnemyNum = 0;
    for (int think = 0; think <= 4; ++think) {
        SCOPED_TRACE(think);
        b->ClearActionQueue(false);
        b->attackIndex = think;
        b->DoAlertedThink();
        const auto types = Types(*b);
        ASSERT_FALSE(types.empty());
        const bool shoots = think % 4 == 0;
        EXPECT_EQ(std::count(types.begin(), types.end(), T::Fire), shoots ? 1 : 0);
        EXPECT_EQ(b->isCharging, !shoots);
        if (!shoots) {
            EXPECT_EQ(types[0], T::Move);
            EXPECT_EQ(b->actionQueue[0]->gridPoint->collumn, b->lastCollumn + 12);
        }
        EXPECT_EQ(b->attackIndex, think + 1);
    }
    // Charging, the hero comes within 96: the queue becomes the leap.
    b->ClearActionQueue(false);
    b->attackIndex = 1;
    b->DoAlertedThink();
    ASSERT_TRUE(b->isCharging);
    hero.unit->SetXY(m->x + 90.0f, kFloor);
    hero.unit->SetPosition();
    Frames(1);
    EXPECT_FALSE(b->isCharging);
    auto types = Types(*b);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], T::Jump);
    EXPECT_EQ(types[1], T::Wait);
    EXPECT_NEAR(b->actionQueue[1]->duration, 0.4f, 1e-4f);
    // A think with the target that near leaps at once, and waits a second.
    b->ClearActionQueue(false);
    b->attackIndex = 2;
    b->DoAlertedThink();
    types = Types(*b);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], T::Jump);
    EXPECT_NEAR(b->actionQueue[1]->duration, 1.0f, 1e-4f);
}

// Landings, with the hero standing 12 beside him: below -350 a crush of 10,
// below -180 (or after his own jump) a crush of 1, each with the crouch and a
// 0.6 s wait; softer landings nothing; only landings faster than 100 forget
// his jump.
TEST_F(EliteTest, HisLandingCrushesByHowHardHeLands) {
    struct Case {
        float yI;
        bool jumped;
        int damage;
        bool jumpedAfter;
    };
    const Case cases[] = {{-360.0f, false, 10, false},
                          {-200.0f, false, 1, false},
                          {-150.0f, true, 1, false},
                          {-150.0f, false, 0, false},
                          {-90.0f, true, 0, true}};
    Character hero = Hero(10);
    auto [m, b] = Place<MookBigGuyElite, BigGuyEliteAI>(10, 1, 30);
    Frames(2);
    Vulnerable(hero);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yI);
        hero.unit->health = 100;
        hero.unit->SetXY(m->x + 12.0f, kFloor);
        hero.unit->SetPosition();
        b->ClearActionQueue(false);
        m->getUpFrames = 0;
        m->hasJumped = c.jumped;
        m->FallDamage(c.yI);
        EXPECT_EQ(100 - hero.unit->health, c.damage);
        EXPECT_EQ(m->getUpFrames, c.damage > 0 ? 4 : 0);
        EXPECT_EQ(m->hasJumped, c.jumpedAfter);
        if (c.damage > 0) {
            ASSERT_EQ(Types(*b), std::vector<T>{T::Wait});
            EXPECT_NEAR(b->actionQueue[0]->duration, 0.6f, 1e-4f);
        } else {
            EXPECT_TRUE(b->actionQueue.empty());
        }
        Frames(30);
    }
}

}  // namespace
