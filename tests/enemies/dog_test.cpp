// The dog and its brain on a small level: it runs at a hero it sees, leaps and
// bites; a blade or fist hit keeps its jaws shut past a leap's bite window; the
// sixteenth eating bite of a meal turns it mega, an empty bite sends it back
// to idle; a dog placed mega starts so without the howl; only light dogs look
// for corpses; a gap is leapt only with a hero near; a thrown thing is leapt
// at but never bitten.

#include <gtest/gtest.h>

#include <tuple>

#include "ai/dog_ai.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/mook_dog.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "hud/reaction_bubble.hpp"

namespace {

// A brain's sign as the reaction bubble the template made it.
const ReactionBubble& Bubble(const engine::Ref<engine::Behaviour>& sign) {
    return static_cast<const ReactionBubble&>(*sign);
}
using namespace enemy_test;
using T = EnemyActionType;

class DogTest : public EnemyTest {
  protected:
    MookDog* dog = nullptr;
    DogAI* brain = nullptr;

    // A dog on row 0 in column c facing `facing`, with its brain.
    void Dog(int c, int facing = 1, bool mega = false) {
        std::tie(dog, brain) = Place<MookDog, DogAI>(c, facing, 1);
        dog->isMegaDog = mega;
    }
    // A dead soldier lying in column c.
    MookTrooper& Corpse(int c) {
        auto& go = engine_.CreateObject("corpse");
        auto& s = go.AddComponent<MookTrooper>();
        s.SetXY(16.0f * c, kFloor);
        s.SetPosition();
        Frames(1);
        s.health = 0;
        s.SetActionState(ActionState::Dead);
        return s;
    }
};

TEST_F(DogTest, TheDogChasesTheHeroItSeesAndBitesHim) {
    Dog(10);
    Character hero = Hero(18);
    Frames(2);
    Vulnerable(hero);
    const float start = dog->x;
    for (int f = 0; f < 600 && hero.unit->health == 100; ++f) Frames(1);
    EXPECT_EQ(brain->mentalState, MentalState::Alerted);
    EXPECT_GT(dog->x, start + 80.0f) << "ran at the hero";
    EXPECT_GT(dog->bitesLanded, 0);
    EXPECT_LT(hero.unit->health, 100);
}

// A leap bites from 0.13 s to 0.27 s after it starts; a fist hit as it
// starts keeps fire released until 0.3 s after the hit, so that leap misses.
TEST_F(DogTest, AFistHitAsTheLeapStartsKeepsThatLeapFromBiting) {
    for (bool hurt : {false, true}) {
        SCOPED_TRACE(hurt ? "hit" : "not hit");
        Dog(10 + (hurt ? 15 : 0));
        Character hero = Hero(11 + (hurt ? 15 : 0));
        Frames(2);
        Vulnerable(hero);
        brain->mentalState = MentalState::Alerted;
        brain->ForceFacingDirection(1);
        brain->ClearActionQueue(false);
        brain->AddAction(T::Fire, 0.02f);
        brain->AddAction(T::Wait, 5.0f);
        if (hurt) dog->Damage(0, DamageType::Melee, 0.0f, 0.0f, 1, nullptr, dog->x, dog->y);
        const int before = dog->bitesLanded;
        Frames(24);  // 0.4 s: past the whole window
        if (hurt)
            EXPECT_EQ(dog->bitesLanded, before);
        else
            EXPECT_GT(dog->bitesLanded, before);
    }
}

TEST_F(DogTest, TheSixteenthBiteOfAMealTurnsTheDogMega) {
    Dog(10);
    Corpse(10);
    Frames(2);
    brain->mentalState = MentalState::Attracted;
    brain->ClearActionQueue(false);
    brain->AddAction(T::UseSpecial, 60.0f);
    for (int f = 0; f < 600 && dog->corpseEatingCount < 15; ++f) Frames(1);
    ASSERT_EQ(dog->corpseEatingCount, 15);
    EXPECT_FALSE(dog->isMegaDog);
    for (int f = 0; f < 60 && dog->corpseEatingCount < 16; ++f) Frames(1);
    Frames(1);
    EXPECT_TRUE(dog->isMegaDog);
    EXPECT_TRUE(dog->isHowling);
    EXPECT_EQ(dog->health, 15);
    EXPECT_EQ(dog->maxHealth, 15);
    EXPECT_EQ(dog->spritePixelWidth, 48);
}

TEST_F(DogTest, AnEatingBiteWithNothingDeadInReachSendsTheDogBackToIdle) {
    Dog(10);
    Frames(2);
    brain->mentalState = MentalState::Attracted;
    brain->ClearActionQueue(false);
    brain->AddAction(T::UseSpecial, 60.0f);
    for (int f = 0; f < 120 && dog->corpseEatingCount == 0; ++f) Frames(1);
    EXPECT_EQ(dog->corpseEatingCount, 1);
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
}

TEST_F(DogTest, ADogPlacedMegaStartsMegaWithoutTheHowl) {
    Dog(10, 1, true);
    Frames(2);
    EXPECT_TRUE(dog->isMegaDog);
    EXPECT_FALSE(dog->isHowling);
    EXPECT_EQ(dog->health, 15);
    EXPECT_EQ(dog->spritePixelHeight, 48);
    EXPECT_FALSE(dog->canDuck);
}

TEST_F(DogTest, OnlyALightDogLooksForCorpses) {
    for (int maxHealth : {1, 2, 3}) {
        SCOPED_TRACE(maxHealth);
        Dog(10 + 10 * (maxHealth - 1));
        Corpse(13 + 10 * (maxHealth - 1));
        Frames(2);
        dog->maxHealth = maxHealth;
        brain->mentalState = MentalState::Idle;
        EXPECT_EQ(brain->CheckForCorpse(), maxHealth <= 2);
    }
}

TEST_F(DogTest, AGapAheadIsLeaptOnlyWithAHeroNear) {
    (*Map::State().blocks)(11, 0) = nullptr;  // a hole just ahead
    Dog(10);
    brain->AddAction(T::Wait, 10.0f);  // the dog stays put
    Character hero = Hero(30);
    Frames(2);
    brain->walkDirection = 1;
    EXPECT_FALSE(brain->CheckJump()) << "the hero is 320 away";
    hero.unit->SetXY(16.0f * 19, kFloor);  // 144 away: within 150
    hero.unit->SetPosition();
    EXPECT_TRUE(brain->CheckJump());
}

TEST_F(DogTest, ADogFetchingAThrownThingLeapsButNeverBites) {
    Dog(10);
    Character hero = Hero(11);
    auto& ball = engine_.CreateObject("ball");
    ball.transform().SetPosition({16.0f * 14, kFloor, 0.0f});
    Frames(2);
    Vulnerable(hero);
    dog->FetchObject(&ball.transform());
    EXPECT_EQ(brain->mentalState, MentalState::Attracted);
    brain->ForceFacingDirection(1);
    brain->ClearActionQueue(false);
    brain->AddAction(T::Fire, 0.02f);
    brain->AddAction(T::Wait, 5.0f);
    Frames(24);
    EXPECT_EQ(dog->bitesLanded, 0);
    EXPECT_EQ(hero.unit->health, 100);
}

}  // namespace

namespace {

// Terrified (or blind), a dog runs at 0.7 times its calm speed, with the
// scared row's cells, and goes through the soldiers' barriers; once the terror
// has run out it neither slows nor goes through.
TEST_F(DogTest, ATerrifiedDogRunsSlowerAndGoesThroughBarriers) {
    Dog(10);
    brain->AddAction(EnemyActionType::Wait, 10.0f);
    Frames(2);
    EXPECT_FALSE(dog->CanPassThroughBarriers());
    dog->Terrify();
    EXPECT_TRUE(dog->CanPassThroughBarriers());
    dog->AnimateRunning();
    EXPECT_NEAR(dog->speed, 0.7f * 120.0f, 1e-3f);
    EXPECT_NEAR(dog->frameRate, 0.04f, 1e-5f);
    Frames(61);  // the terror lasts a second
    EXPECT_FALSE(dog->CanPassThroughBarriers());
    dog->AnimateRunning();
    EXPECT_NEAR(dog->speed, 120.0f, 1e-3f);
}

// A sound sets the calm dog off at once with a "!" over it; an alerted,
// panicking or lured dog hears nothing new.
TEST_F(DogTest, AHeardSoundRaisesTheCalmDogsExclamationMark) {
    const struct {
        MentalState state;
        bool raised;
    } cases[] = {{MentalState::Idle, true},
                 {MentalState::Suspicious, true},
                 {MentalState::Alerted, false},
                 {MentalState::Panicking, false},
                 {MentalState::Attracted, false}};
    int c = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.state));
        Dog(c += 5);
        enemy_templates::AddBubbles(dog->gameObject(), *brain, 18.0f);
        Frames(1);
        brain->mentalState = k.state;
        brain->HearSound(dog->x + 40.0f, dog->y);
        EXPECT_EQ(!Bubble(brain->exclamationMark).IsHidden(), k.raised);
        EXPECT_EQ(brain->IsAlerted(), k.raised || k.state == MentalState::Alerted);
    }
}

}  // namespace
