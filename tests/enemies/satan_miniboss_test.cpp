// The devil miniboss's brain: its cycle of patterns, each thought's queue, the
// second stage's worm summons, what it does without a hero, a second alert,
// and whom it aims at while shielded.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "enemies/hell/satan_miniboss.hpp"
#include "enemy_fixture.hpp"
#include "map/level_rules.hpp"

namespace {
using namespace enemy_test;
using T = EnemyActionType;
using P = SatanBossPattern;

// One queued action: its kind and seconds.
struct Queued {
    T type;
    float duration;
    // Compares the seconds exactly, with no tolerance, so a queue matches only if each duration is
    // the same float as the literal in the test.
    bool operator==(const Queued&) const = default;
};

std::vector<Queued> Jump() {
    return {
        {T::Wait, 0.3f}, {T::FacePoint, 0.1f}, {T::Jump, 0.6f}, {T::Stomp, 4.2f}, {T::Wait, 0.3f}};
}

// Drives the brain by hand: with its own thinking off, the pattern and the repeat count move only
// when a test calls Think, sets them, or calls the boss directly.
class SatanMinibossTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        RunSeeds::Fix(55);
        // A static switch shared by all brains, so TearDown has to turn it back on or later tests
        // would run with brains that never think.
        PolymorphicAI::thinkingEnabled = false;
        LevelRules::Current().hardMode = false;
        auto [boss, brain] = Place<SatanMiniboss, SatanMinibossAI>(24, -1, 100);
        satan = boss;
        ai = brain;
        engine_.Step(1.0f / 30.0f);
    }
    void TearDown() override {
        PolymorphicAI::thinkingEnabled = true;
        // The second stage test ends its loop with hard mode on.
        LevelRules::Current().hardMode = false;
    }
    // One thought from an empty queue: what it queued.
    std::vector<Queued> Think() {
        // Emptied first so that the copy below holds this thought's actions alone. No frame is
        // stepped in between, so the durations are read as they were queued.
        ai->ClearActionQueue(false);
        ai->DoAlertedThink();
        std::vector<Queued> out;
        for (const auto& a : ai->actionQueue) out.push_back({a->type, a->duration});
        return out;
    }
    // Thoughts until the pattern leaves `p`; how many it took.
    int ThoughtsIn(P p) {
        int n = 0;
        // The thought that changes the pattern is counted too. The cap of 20 ends the loop if the
        // pattern never changes, and the count then fails the caller's check.
        while (ai->pattern == p && n < 20) {
            Think();
            ++n;
        }
        return n;
    }
    SatanMiniboss* satan = nullptr;
    SatanMinibossAI* ai = nullptr;
};

TEST_F(SatanMinibossTest, TheFirstStageJumpsFiveTimesBlastsTwiceAndShields) {
    Character hero = Hero(10);
    (void)hero;
    // Read from the brain, so the rows follow its attack time instead of repeating the number.
    const float fire = ai->attackTime;
    // (pattern before the thought, the queue it makes, the pattern after)
    struct Row {
        P before;
        std::vector<Queued> queue;
        P after;
    };
    // One running sequence, not separate cases: each row starts from the state the row before it
    // left, so their order matters. A thought queues the actions of the pattern it began in and
    // then picks the next, which is why the shield's 15 seconds are queued while the pattern
    // already reads Idle.
    const std::vector<Row> rows = {
        {P::Jumping, Jump(), P::Jumping},
        {P::Jumping, Jump(), P::Jumping},
        {P::Jumping, Jump(), P::Jumping},
        {P::Jumping, Jump(), P::Jumping},
        {P::Jumping, Jump(), P::Blasting},
        {P::Blasting,
         {{T::Wait, 0.3f},
          {T::FacePoint, 0.1f},
          {T::Wait, 0.4f},
          {T::Fire, fire},
          {T::Wait, 0.45f}},
         P::Blasting},
        {P::Blasting,
         {{T::Wait, 0.3f}, {T::FacePoint, 0.1f}, {T::Wait, 0.4f}, {T::Fire, fire}},
         P::Shielded},
        {P::Shielded, {{T::Wait, 0.4f}, {T::UseSpecial, 15.0f}}, P::Idle},
        {P::Idle, {{T::Wait, 0.5f}}, P::Jumping},
        {P::Jumping, Jump(), P::Jumping},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(ai->pattern, rows[i].before) << "thought " << i;
        EXPECT_EQ(Think(), rows[i].queue) << "thought " << i;
        EXPECT_EQ(ai->pattern, rows[i].after) << "thought " << i;
        EXPECT_EQ(satan->CurrentPattern(), rows[i].after) << "the body reads the brain's";
    }
}

TEST_F(SatanMinibossTest, TheSecondStageSummonsWormsAndItsNextJumpsAreThree) {
    Character hero = Hero(10);
    (void)hero;
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard mode" : "normal mode");
        LevelRules::Current().hardMode = hard;
        // Set away from Jumping so that the check after the transformation can't pass by accident.
        ai->pattern = P::Blasting;
        ai->repeatPatternCount = 0;
        satan->StartStage2Transformation();
        EXPECT_TRUE(satan->isStage2Satan);
        EXPECT_EQ(ai->pattern, P::Jumping) << "the transformation restarts at the jumps";
        ai->pattern = P::Blasting;
        EXPECT_EQ(ThoughtsIn(P::Blasting), 2);
        ASSERT_EQ(ai->pattern, P::HellWormSummon);
        // Hard mode shortens only the summoning itself, from 9.1 to 4.5 seconds; the waits around
        // it stay the same.
        EXPECT_EQ(Think(),
                  (std::vector<Queued>{
                      {T::Wait, 0.4f}, {T::UseSpecial2, hard ? 4.5f : 9.1f}, {T::Wait, 3.5f}}));
        EXPECT_EQ(ai->pattern, P::Jumping);
        // The summons leaves the repeat count alone, so the jumps go on from 2 and reach their
        // limit of five after three thoughts.
        EXPECT_EQ(ThoughtsIn(P::Jumping), 3) << "the count left at 2 by the blasts";
        // Idle in the second stage leads to the worms.
        ai->pattern = P::Idle;
        Think();
        EXPECT_EQ(ai->pattern, P::HellWormSummon);
    }
}

TEST_F(SatanMinibossTest, WithNoHeroHeWaitsAndKeepsHisPattern) {
    for (const P p : {P::Jumping, P::Blasting}) {
        ai->pattern = p;
        // Starting at 1 shows up both a reset to 0 and a step to 2.
        ai->repeatPatternCount = 1;
        EXPECT_EQ(Think(), (std::vector<Queued>{{T::Wait, 2.0f}}));
        EXPECT_EQ(ai->pattern, p);
        EXPECT_EQ(ai->repeatPatternCount, 1);
    }
}

TEST_F(SatanMinibossTest, ASecondAlertKeepsThePatternAndNoSoundDistractsHim) {
    Character hero = Hero(10);
    ai->FullyAlert(hero.unit->x, hero.unit->y, -1);
    EXPECT_EQ(ai->pattern, P::Idle) << "the first alert restarts the cycle";
    EXPECT_EQ(ai->GetSeenPlayerNum(), 0) << "the nearest hero within 1000";
    // Differs from the Idle that the first alert set, so a restarted cycle would show.
    ai->pattern = P::Blasting;
    ai->FullyAlert(hero.unit->x, hero.unit->y, -1);
    EXPECT_EQ(ai->pattern, P::Blasting);
    // Drops whatever the alerts queued, so an empty queue below means that neither sound added an
    // action.
    ai->ClearActionQueue(false);
    const MentalState before = ai->mentalState;
    ai->HearSound(hero.unit->x, hero.unit->y);
    ai->HearSilencedSound();
    EXPECT_TRUE(ai->actionQueue.empty());
    EXPECT_EQ(ai->mentalState, before);
}

TEST_F(SatanMinibossTest, ShieldedHeAimsAtARandomHeroOtherwiseAtTheNearest) {
    Character near = Hero(20);
    Character far = MakeHero(engine_, 16.0f * 4, kFloor);
    far.unit->SetXY(16.0f * 4, kFloor);
    ai_test::SeatHero(*far.unit, 1);
    engine_.Step(1.0f / 30.0f);
    ai->pattern = P::Jumping;
    // Repeated because a single random pick could land on the nearest hero by chance.
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(ai->GetTargetPosition().x, near.unit->x);
    ai->pattern = P::Shielded;
    std::set<float> aimed;
    // With even picks between two heroes, forty draws would miss one of them about once in 2^39
    // runs. The set must also hold nothing else, so a point between the two would fail.
    for (int i = 0; i < 40; ++i) aimed.insert(ai->GetTargetPosition().x);
    EXPECT_EQ(aimed, (std::set<float>{near.unit->x, far.unit->x}));
}

}  // namespace
