// The suicide horde's runner (the mode itself is not played yet): the first
// fire press primes it, a second press sets it off 0.1 s later but never
// before 0.6 s after priming, and torn apart its blast hurts no unit.

#include <gtest/gtest.h>

#include "ai/polymorphic_ai.hpp"
#include "enemies/field/suicide_vek.hpp"
#include "enemies/mook.hpp"
#include "enemy_fixture.hpp"
#include "units/unit_input_source.hpp"

namespace {
using namespace enemy_test;

class SuicideRunner : public EnemyTest {
  protected:
    SuicideVek* Runner(int c) {
        auto& go = engine_.CreateObject("runner");
        auto& u = go.AddComponent<SuicideVek>();
        u.SetUpHero(1, false);
        u.health = u.maxHealth = 1;
        u.SetXY(16.0f * c, kFloor);
        u.SetPosition();
        input_ = std::make_shared<ScriptedUnitInput>();
        u.player = input_;
        Registry::RegisterDeterminsiticGameObject(go);
        return &u;
    }
    // Fire held for one frame after `idle` frames of running right (the level
    // has room for the whole countdown that way).
    void PressFireAfter(int idle) {
        UnitButtons run;
        run.right = true;
        input_->Queue(run, idle);
        UnitButtons b = run;
        b.fire = true;
        input_->Queue(b, 1);
        input_->Queue(run, 1);
    }
    // Frames until the runner has blown up (or `limit`).
    static int FramesToBlast(engine::Engine& e, SuicideVek& u, int limit) {
        engine::Ref<SuicideVek> ref(&u);
        for (int f = 1; f <= limit; ++f) {
            e.Step();
            if (!ref || ref->exploded) return f;
        }
        return -1;
    }
    std::shared_ptr<ScriptedUnitInput> input_;
};

// Primed at frame 30 (past the 0.25 s in which fire is ignored); the second
// press at +0.2 s blasts 0.6 s after priming, at +1 s it blasts 0.1 s later;
// with no second press it blasts 3 s after priming.
TEST_F(SuicideRunner, ASecondPressSetsItOffButNeverBeforeSixTenths) {
    struct Case {
        int secondPressAfter;  // frames after priming; 0: none
        float blastAfter;      // seconds after priming
    } cases[] = {{12, 0.6f}, {60, 1.1f}, {0, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondPressAfter);
        SuicideVek* u = Runner(2);
        PressFireAfter(30);
        Frames(31);
        ASSERT_TRUE(u->primed);
        if (c.secondPressAfter > 0) PressFireAfter(c.secondPressAfter - 2);
        const int frames = FramesToBlast(engine_, *u, 400);
        EXPECT_NEAR(frames / 60.0f, c.blastAfter, 2.5f / 60.0f);
        Frames(2);
    }
}

TEST_F(SuicideRunner, APressInTheLastTenthChangesNothingAndFireIsIgnoredAtFirst) {
    SuicideVek* u = Runner(2);
    PressFireAfter(5);
    Frames(7);
    EXPECT_FALSE(u->primed) << "fire is ignored for the first 0.25 s";
    PressFireAfter(30);
    Frames(32);
    ASSERT_TRUE(u->primed);
    PressFireAfter(60);  // the countdown to 0.1 s
    Frames(62);
    const float left = u->primeCounter;
    ASSERT_LT(left, 0.11f);
    PressFireAfter(1);
    Frames(3);
    EXPECT_NEAR(u->primeCounter, left - 3.0f / 60.0f, 0.002f) << "the press changed nothing";
}

TEST_F(SuicideRunner, TornApartItsBlastHurtsNoUnit) {
    SuicideVek* u = Runner(10);
    auto [soldier, brain] = Place<Mook, PolymorphicAI>(11, -1, 5);
    soldier->SetPlayerNum(-1);
    Frames(2);
    u->Gib(DamageType::Crush, 0.0f, 0.0f);
    EXPECT_TRUE(u->wasGibbed);
    Frames(2);
    EXPECT_EQ(soldier->health, 5);
}

}  // namespace
