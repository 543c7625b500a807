// The walking mech's brain and its attack patterns. Above half health a first
// alerted thought turns to bombardment; a bombardment fires and turns to
// stomping; a stomp leaps twice on the jets towards the hero and turns to the
// frontal assault while a chain gun lives (to bombardment when none does); the
// assault spins the chain guns for 0.2 of `specialUseTime` and pauses for the
// rest, then turns to bombardment. At half health or below it shoots before
// and during each stomp, leaps 16 columns rather than 8 and every pattern
// falls back to stomping. A hero standing on the mech gets the grenade hatch
// and the pattern stays.

#include <gtest/gtest.h>

#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/goliath_mech_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "heroes/hero_templates.hpp"
#include "map/map.hpp"
#include "open_sky.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/mech.hpp"
#include "vehicles/mech_templates.hpp"
#include "vehicles/mech_weapons.hpp"

namespace {

using A = EnemyActionType;
using P = MechAIPattern;

struct Queued {
    A type;
    float duration;  // below 0: not compared (the hover legs last until they arrive)
};

class MechBrain : public level_test::LevelFixture {
  protected:
    Mech* mech = nullptr;
    GoliathMechAI* brain = nullptr;
    TestMarvadiAnim* hero = nullptr;

    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(119);
        Load(vehicles_test::OpenSky());
        engine_.StepFrames(12);
        auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kWalkingMech),
                                       {16.0f * 25, 40.0f, 0.0f}, engine::Quaternion::identity());
        brain = go.GetComponent<GoliathMechAI>();
        mech = go.GetComponent<Mech>();
        engine_.StepFrames(3);
        // The brain thinks only when the test asks it to.
        brain->SetEnabled(false);
        auto& h =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {mech->x - 64.0f, mech->y, 0.0f}, engine::Quaternion::identity());
        hero = h.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        engine_.StepFrames(2);
        if (!brain->hasSetupXExtents) brain->SetupXExtents();
        brain->originalGroundHeight = mech->y;
        brain->seenEnemyNum = 0;
        brain->mentalState = MentalState::Alerted;
    }
    // One alerted thought from an empty queue; what it queued.
    std::vector<Queued> Think() {
        brain->actionQueue.clear();
        brain->DoAlertedThink();
        std::vector<Queued> out;
        for (const auto& a : brain->actionQueue) out.push_back({a->type, a->duration});
        return out;
    }
    static void ExpectQueue(const std::vector<Queued>& got, const std::vector<Queued>& want,
                            const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].type, want[i].type) << what << " #" << i;
            if (want[i].duration >= 0.0f)
                EXPECT_NEAR(got[i].duration, want[i].duration, 1e-4f) << what << " #" << i;
        }
    }
    void HeroOnTop() {
        hero->x = mech->x;
        hero->y = mech->y + 48.0f;
        hero->transform().SetPosition({hero->x, hero->y, 0.0f});
    }
};

TEST_F(MechBrain, AboveHalfHealthItCyclesBombardmentStompingAssaultBombardment) {
    ASSERT_GT(brain->maxCollumn - brain->minCollumn, 8) << "room to stomp in";
    ASSERT_EQ(brain->patternType, P::None);
    ExpectQueue(Think(), {{A::Wait, 0.25f}}, "the first thought");
    EXPECT_EQ(brain->patternType, P::Bombardment);

    // The hero stands on the side the mech faces: no turn before it fires.
    ExpectQueue(Think(), {{A::Wait, 0.5f}, {A::Fire, brain->attackTime}, {A::Wait, 1.5f}},
                "bombardment");
    EXPECT_EQ(brain->patternType, P::Stomping);
    EXPECT_EQ(brain->patternIndex, 0);

    ExpectQueue(Think(), {{A::Hover, -1}, {A::Hover, -1}, {A::Stomp, 2.0f}, {A::Wait, 0.2f}},
                "a stomp");
    EXPECT_EQ(brain->patternType, P::FrontAssault) << "a chain gun lives";
    EXPECT_EQ(brain->patternIndex, 1);

    // The assault: 0.2 and 0.8 of the 2 s special use.
    ExpectQueue(Think(), {{A::UseSpecial3, 0.4f}, {A::Wait, 1.6f}}, "the frontal assault");
    EXPECT_EQ(brain->patternType, P::Bombardment);
    EXPECT_EQ(brain->patternIndex, 0);

    // With both chain guns gone a stomp turns back to bombardment.
    Think();
    ASSERT_EQ(brain->patternType, P::Stomping);
    mech->chainGun1->health = 0;
    mech->chainGun2->health = 0;
    Think();
    EXPECT_EQ(brain->patternType, P::Bombardment) << "no assault without a chain gun";
}

TEST_F(MechBrain, AHeroBehindItTurnsItBeforeTheBombardment) {
    hero->x = mech->x + 64.0f * static_cast<float>(-mech->facingDirection);
    hero->transform().SetPosition({hero->x, hero->y, 0.0f});
    brain->patternType = P::Bombardment;
    ExpectQueue(
        Think(),
        {{A::FacePoint, 0.2f}, {A::Wait, 1.3f}, {A::Fire, brain->attackTime}, {A::Wait, 1.5f}},
        "a turn, then the bombardment");
    EXPECT_EQ(brain->patternType, P::Stomping);
}

TEST_F(MechBrain, AtHalfHealthOrBelowEveryPatternFallsBackToStomping) {
    mech->health = mech->maxHealth / 2;  // integer halves: not above half
    struct Case {
        P from;
        std::vector<Queued> queue;
    } cases[] = {
        {P::Bombardment, {{A::Wait, 0.5f}, {A::Fire, brain->attackTime}, {A::Wait, 1.5f}}},
        {P::Stomping,
         {{A::FacePoint, 0.3f},
          {A::Fire, 0.4f},
          {A::Wait, 1.0f},
          {A::Hover, -1},
          {A::Fire, 0.4f},
          {A::Hover, -1},
          {A::Stomp, 2.0f},
          {A::Wait, 0.2f}}},
        {P::FrontAssault, {{A::UseSpecial3, 0.4f}, {A::Wait, 1.6f}}},
    };
    for (const Case& c : cases) {
        brain->patternType = c.from;
        ExpectQueue(Think(), c.queue, "at half health");
        EXPECT_EQ(brain->patternType, P::Stomping) << static_cast<int>(c.from);
    }
    // One above half, a stomp leads to the assault again.
    mech->health = mech->maxHealth / 2 + 1;
    brain->patternType = P::Stomping;
    Think();
    EXPECT_EQ(brain->patternType, P::FrontAssault);
}

// A hero 20 columns away: a stomp of 8 columns at full health, 16 at half.
TEST_F(MechBrain, AStompLeaps8ColumnsTowardsAFarHeroAndBelowHalf16) {
    const int column = mech->collumn;
    ASSERT_GE(column - 16, brain->minCollumn) << "room for the longer leap";
    hero->x = mech->x - 16.0f * 20;
    hero->transform().SetPosition({hero->x, hero->y, 0.0f});
    struct Case {
        int health, leap;
    } cases[] = {{mech->maxHealth, 8}, {mech->maxHealth / 2, 16}};
    for (const Case& c : cases) {
        mech->health = c.health;
        brain->patternType = P::Stomping;
        Think();
        const ActionObject* far = nullptr;
        for (const auto& a : brain->actionQueue)
            if (a->type == A::Hover) far = a.get();  // the second leg: across
        ASSERT_TRUE(far && far->gridPoint);
        EXPECT_EQ(far->gridPoint->collumn, column - c.leap) << c.health;
        EXPECT_EQ(far->gridPoint->row, mech->row + 6);
    }
}

TEST_F(MechBrain, AHeroOnTopGetsTheHatchAndThePatternStays) {
    HeroOnTop();
    ASSERT_TRUE(brain->IsPlayerOnTopOfMe());
    struct Case {
        P from, after;
        float wait;
    } cases[] = {
        {P::Bombardment, P::Bombardment, 1.3f},
        {P::Stomping, P::Stomping, 2.0f},
        {P::FrontAssault, P::Bombardment, 0.5f},  // the assault still ends
    };
    for (const Case& c : cases) {
        brain->patternType = c.from;
        ExpectQueue(Think(), {{A::UseSpecial2, 0.4f}, {A::Wait, c.wait}}, "a hero on top");
        EXPECT_EQ(brain->patternType, c.after) << static_cast<int>(c.from);
    }
}

}  // namespace
