// The rifle soldier's beheading and the bazooka soldier: a head shot whose
// triple reaches a trooper's health takes his head off and he drops a moment
// later; the bazooka soldier's brain fires between two half pauses and turns
// suspicious after two thinks without a sighting; the bridge has one.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "ai/mook_bazooka_ai.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "enemies/mook_bazooka.hpp"
#include "enemy_fixture.hpp"
#include "map/level_file.hpp"

namespace {
using namespace enemy_test;
using T = EnemyActionType;

class TrooperKinds : public EnemyTest {};

TEST_F(TrooperKinds, AHeadShotWhoseTripleReachesHisHealthBeheadsATrooper) {
    const struct {
        int health;
        DamageType type;
        bool beheads;
    } cases[] = {{3, DamageType::Bullet, true},
                 {4, DamageType::Bullet, false},
                 {3, DamageType::Blade, true},
                 {3, DamageType::Explosion, false}};
    int c = 4;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.health);
        auto [m, b] = Place<MookTrooper, MookTrooperAI>(c += 6, 1, k.health);
        Frames(2);
        m->HeadShot(1, k.type, 0.0f, 0.0f, -1, m->x, m->y + 12.0f, nullptr);
        EXPECT_EQ(m->decapitated, k.beheads);
        if (!k.beheads) continue;
        EXPECT_EQ(m->health, 1);
        EXPECT_GE(m->decapitationCounter, 0.4f);
        EXPECT_LT(m->decapitationCounter, 1.4f);
        Frames(90);  // at most 1.4 s headless
        EXPECT_LE(m->health, 0);
    }
}

TEST_F(TrooperKinds, TheBazookaBrainFiresBetweenHalfPausesAndDoubtsAfterTwoBlindThinks) {
    Character hero = Hero(5);
    auto [m, b] = Place<MookBazooka, MookBazookaAi>(10, -1, 3);
    Frames(2);
    b->mentalState = MentalState::Alerted;
    b->walkDirection = -1;  // the hero is on his left
    b->delayBetweenFiring = 2.0f;
    b->ClearActionQueue(false);
    b->DoAlertedThink();
    ASSERT_GE(b->actionQueue.size(), 3u);
    EXPECT_EQ(b->actionQueue[0]->type, T::Wait);
    EXPECT_FLOAT_EQ(b->actionQueue[0]->duration, 1.0f);
    EXPECT_EQ(b->actionQueue[1]->type, T::Fire);
    EXPECT_EQ(b->actionQueue[2]->type, T::Wait);
    EXPECT_FLOAT_EQ(b->actionQueue[2]->duration, 1.0f);
    // Looking the other way he sees nobody: the second such think doubts.
    b->walkDirection = 1;
    for (int think = 1; think <= 2; ++think) {
        SCOPED_TRACE(think);
        b->ClearActionQueue(false);
        b->DoAlertedThink();
        EXPECT_EQ(b->mentalState, think == 1 ? MentalState::Alerted : MentalState::Suspicious);
    }
    EXPECT_EQ(b->thoughtsSincePlayerSeen, 0);
}

class BazookaOnTheBridge : public level_test::LevelFixture {};

TEST_F(BazookaOnTheBridge, TheBridgeHasABazookaSoldierWithHisBrainAndRocket) {
    Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                         "content/levels/02_bridge.bytes"));
    const auto soldiers = engine_.FindObjectsOfType<MookBazooka>();
    ASSERT_EQ(soldiers.size(), 1u);
    EXPECT_NE(soldiers[0]->GetComponent<MookBazookaAi>(), nullptr);
    EXPECT_TRUE(soldiers[0]->rocket);
    EXPECT_TRUE(soldiers[0]->decapitationGib);
}

}  // namespace
