// The xenomorph and its brain on a small level: with its brain box it fights
// for the soldiers (-1), a trigger's command drops the box once and turns it
// wild (-2, blinded 1.5 s); it claws 6 in front of it but not while burning;
// it cannot be thrown; grown out of a chest it shows 8 growing frames while its
// brain waits; its brain gives up an enemy it has not seen for seven thinks,
// a sound close by alerts it and a far one only makes it suspicious, and
// clinging to a ceiling it hears nothing; alerted, it hunts the nearer of a
// hero and a soldier it can see, far or close; a lure draws it after a short
// wait, and it fetches nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/mook_trooper_ai.hpp"
#include "ai/xenomorph_ai.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"

namespace {

using namespace enemy_test;
using T = EnemyActionType;

class XenomorphTest : public EnemyTest {
  protected:
    AlienXenomorph* xeno = nullptr;
    XenomorphAI* brain = nullptr;
    void Xeno(int c, bool box, int facing = 1) {
        auto& go = engine_.CreateObject("xenomorph");
        go.transform().SetLocalScale({static_cast<float>(facing), 1.0f, 1.0f});
        xeno = &go.AddComponent<AlienXenomorph>();
        xeno->hasBrainBox = box;
        xeno->health = xeno->maxHealth = 8;
        xeno->SetXY(16.0f * c, kFloor);
        xeno->SetPosition();
        go.AddComponent<PathAgent>();
        brain = &go.AddComponent<XenomorphAI>();
        Registry::RegisterDeterminsiticGameObject(go);
        Frames(2);
    }
};

TEST_F(XenomorphTest, DroppingTheBrainBoxTurnsItWildOnce) {
    Xeno(5, false);
    EXPECT_EQ(xeno->playerNum(), -2) << "placed without a box it starts wild";
    Xeno(15, true);
    EXPECT_EQ(xeno->playerNum(), -1);
    EXPECT_EQ(xeno->firingPlayerNum, -1);
    xeno->gameObject().SendMessage("DropBrainBox");
    EXPECT_FALSE(xeno->hasBrainBox);
    EXPECT_EQ(xeno->playerNum(), -2);
    EXPECT_TRUE(xeno->IsBlind());
    EXPECT_GE(xeno->blindTime, 1.5f);
    ASSERT_NE(brain->CurrentAction(), nullptr);
    EXPECT_EQ(brain->CurrentAction()->type, T::Wait);
    xeno->StopBeingBlind();
    xeno->blindTime = 0.0f;
    EXPECT_EQ(xeno->firingPlayerNum, -2) << "its claws hit as the wild side";
    xeno->DropBrainBox();
    EXPECT_FLOAT_EQ(xeno->blindTime, 0.0f) << "a second drop does nothing";
    EXPECT_FALSE(xeno->CanBeThrown());
}

// The claw: 6 damage to what stands 11 ahead; a burning xenomorph holds fire
// in vain.
TEST_F(XenomorphTest, ItClawsWhatIsInFrontButNotWhileBurning) {
    for (bool burning : {false, true}) {
        SCOPED_TRACE(burning ? "burning" : "not burning");
        Character hero = Hero(burning ? 26 : 11);
        Xeno(burning ? 25 : 10, false);
        Vulnerable(hero);
        // Where the brain walked it: back in front of the hero, facing him.
        xeno->SetXY(hero.unit->x - 16.0f, kFloor);
        xeno->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        xeno->burnTime = burning ? 5.0f : 0.0f;
        xeno->fire = true;
        xeno->RunFiring();
        EXPECT_EQ(hero.unit->health, burning ? 100 : 94);
        EXPECT_EQ(xeno->clawsLanded, burning ? 0 : 1);
    }
}

TEST_F(XenomorphTest, GrownOutOfAChestItShowsEightGrowingFramesWhileItsBrainWaits) {
    Xeno(10, false);
    xeno->GrowFromChestBurster();
    EXPECT_EQ(xeno->growingFrames, 8);
    ASSERT_NE(brain->CurrentAction(), nullptr);
    EXPECT_EQ(brain->CurrentAction()->type, T::Wait);
    EXPECT_FLOAT_EQ(brain->CurrentAction()->duration, 1.0f);
    for (int i = 0; i < 60 && xeno->growingFrames > 0; ++i) Frames(1);
    EXPECT_EQ(xeno->growingFrames, 0);
}

// Alerted by a hero who then hides behind a wall: it follows its path to where
// it last saw him, and on the seventh think in a row without a sight of him
// gives up.
TEST_F(XenomorphTest, SevenThinksWithoutASightOfItsEnemyMakeItGiveUp) {
    Fill(engine_, 20, 20, 1, 4);
    Character hero = Hero(30);
    Xeno(10, false);
    brain->mentalState = MentalState::Alerted;
    brain->seenEnemyNum = 0;
    brain->lastSafeHeroX = 300.0f;
    brain->lastSafeHeroY = kFloor;
    for (int think = 1; think <= 7; ++think) {
        SCOPED_TRACE(think);
        brain->ClearActionQueue(false);
        brain->DoAlertedThink();
        EXPECT_TRUE(brain->ActionsContains(T::FollowPath));
        EXPECT_EQ(brain->ActionsContains(T::BecomeIdle), think == 7);
    }
}

TEST_F(XenomorphTest, ANearSoundAlertsAFarOneMakesItSuspiciousAndClingingItHearsNothing) {
    struct Case {
        float dx;
        bool clinging;
        MentalState after;
    } cases[] = {
        {40.0f, false, MentalState::Alerted},
        {160.0f, false, MentalState::Suspicious},
        {40.0f, true, MentalState::Idle},
    };
    int column = 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dx);
        Xeno(column, false);
        brain->mentalState = MentalState::Idle;
        xeno->wallAttachDirection = k.clinging ? DirectionEnum::Up : DirectionEnum::None;
        brain->HearSound(xeno->x + k.dx, xeno->y);
        EXPECT_EQ(brain->mentalState, k.after);
        xeno->wallAttachDirection = DirectionEnum::None;
        xeno->gameObject().SetActive(false);
        column += 12;
    }
}

// Alerted, it takes the nearer of the hero and a soldier it sees as its enemy
// (-1 for the soldier), whether the nearer is still far (it makes for where it
// saw him) or within 9 (it fights at once, off any path).
TEST_F(XenomorphTest, ItHuntsTheNearerOfAHeroAndASoldierItSees) {
    struct Case {
        float heroAhead, soldierAhead;
        bool soldierChosen;
    } cases[] = {
        {100.0f, 60.0f, true},
        {60.0f, 100.0f, false},
        {20.0f, 8.0f, true},
        {8.0f, 20.0f, false},
    };
    Character hero = Hero(2);
    int column = 4;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "hero " << k.heroAhead << ", soldier " << k.soldierAhead);
        Xeno(column, false);
        auto [soldier, soldierBrain] = Place<MookTrooper, MookTrooperAI>(column + 2, -1, 1);
        Frames(1);  // the soldier takes his place among the level's units
        const float x = xeno->x;
        hero.unit->SetXY(x + k.heroAhead, kFloor);
        hero.unit->SetPosition();
        soldier->SetXY(x + k.soldierAhead, kFloor);
        soldier->SetPosition();
        xeno->transform().SetLocalScale({1.0f, 1.0f, 1.0f});  // both ahead of it
        brain->mentalState = MentalState::Alerted;
        brain->seenEnemyNum = 0;
        brain->followingPath = true;
        brain->ClearActionQueue(false);
        brain->DoAlertedThink();
        EXPECT_EQ(brain->seenEnemyNum, k.soldierChosen ? -1 : 0);
        const bool close = std::min(k.heroAhead, k.soldierAhead) < 9.0f;
        if (!close) {
            EXPECT_FLOAT_EQ(brain->lastSafeHeroX,
                            x + (k.soldierChosen ? k.soldierAhead : k.heroAhead));
        }
        if (close)
            EXPECT_FALSE(brain->followingPath) << "close combat leaves the path";
        else
            EXPECT_TRUE(brain->ActionsContains(T::FollowPath));
        xeno->gameObject().SetActive(false);
        soldier->gameObject().SetActive(false);
        column += 12;
    }
}

// A lure draws it: it forgets its enemy, waits 0.4 to 0.7 s and drops its
// route; a second lure only moves the point. A grenade thrown near it is no
// toy to fetch.
TEST_F(XenomorphTest, ALureDrawsItAfterAShortWaitAndItFetchesNothing) {
    Xeno(10, false);
    brain->FullyAlert(16.0f * 20, kFloor, 0);
    ASSERT_TRUE(brain->IsAlerted());
    brain->Attract(16.0f * 14, kFloor);
    EXPECT_EQ(brain->GetThinkState(), MentalState::Attracted);
    EXPECT_EQ(brain->seenEnemyNum, -10) << "it forgot the hero";
    ASSERT_TRUE(brain->attractPoint.has_value());
    EXPECT_EQ(brain->attractPoint->collumn, 14);
    ASSERT_NE(brain->CurrentAction(), nullptr);
    EXPECT_EQ(brain->CurrentAction()->type, T::Wait);
    EXPECT_GE(brain->CurrentAction()->duration, 0.4f);
    EXPECT_LE(brain->CurrentAction()->duration, 0.7f);
    EXPECT_EQ(brain->pathAgent->CurrentPath(), nullptr);
    const float wait = brain->CurrentAction()->duration;
    brain->Attract(16.0f * 6, kFloor);
    EXPECT_EQ(brain->attractPoint->collumn, 6);
    EXPECT_FLOAT_EQ(brain->CurrentAction()->duration, wait) << "the wait stands";

    Xeno(24, false);
    auto& grenade = engine_.CreateObject("grenade");
    grenade.transform().SetPosition({16.0f * 26, kFloor, 0.0f});
    xeno->FetchObject(&grenade.transform());
    EXPECT_NE(brain->GetThinkState(), MentalState::Attracted);
    EXPECT_FALSE(brain->fetchObject);
}

}  // namespace
