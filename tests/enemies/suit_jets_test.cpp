// The armoured suit in the air: it steers only on its jets (fuel left and up
// or jump held), gaining twice its jet speed a second towards the key, never
// faster than its jet speed that way nor half of it the other way; on the
// ground it walks as any soldier. Thrusting, it climbs and blows two plumes
// from its back.

#include <gtest/gtest.h>

#include "ai/big_guy_ai.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemy_fixture.hpp"
#include "feedback/effect_feedback.hpp"

namespace {
using namespace enemy_test;

class Exhaust : public EffectFeedback {
  public:
    int plumes = 0;
    float lastYI = 0.0f;
    void PlumeParticle(float, float, float, float, float, float yI, float, float) override {
        ++plumes;
        lastYI = yI;
    }
};

class SuitJets : public EnemyTest {
  protected:
    Exhaust fx;
    MookArmouredGuy* suit = nullptr;

    void SetUp() override {
        EnemyTest::SetUp();
        EffectFeedback::Install(&fx);
        PolymorphicAI::thinkingEnabled = false;
        suit = Place<MookArmouredGuy, ArmouredMookAI>(10, 1, 50).first;
        Frames(3);
        suit->jetPackXSpeed = 100.0f;
        suit->jetPackForce = 1200.0f;
        suit->jetPackFuelConsumption = 0.2f;
        suit->t = 0.1f;
    }
    void TearDown() override {
        PolymorphicAI::thinkingEnabled = true;
        EffectFeedback::Install(nullptr);
    }
    // The suit 32 above the floor, its jets held or not.
    void InTheAir(bool held) {
        suit->groundHeight = kFloor;
        suit->y = kFloor + 32.0f;
        suit->up = false;
        suit->buttonJump = held;
        suit->liftingOff = suit->landing = false;
    }
};

TEST_F(SuitJets, InTheAirItSteersOnlyOnItsJetsWithinItsJetSpeed) {
    struct Case {
        const char* what;
        bool right;  // else left
        float fuel;
        bool held;
        float before, after;
    };
    // One tenth of a second: 2 x 100 x 0.1 = 20 towards the key.
    const Case cases[] = {
        {"right from rest", true, 1.0f, true, 0.0f, 20.0f},
        {"right, capped at the jet speed", true, 1.0f, true, 95.0f, 100.0f},
        {"right while flying left: at most half the jet speed left", true, 1.0f, true, -100.0f,
         -50.0f},
        {"left from rest", false, 1.0f, true, 0.0f, -20.0f},
        {"left, capped at the jet speed", false, 1.0f, true, -95.0f, -100.0f},
        {"left while flying right: at most half the jet speed right", false, 1.0f, true, 100.0f,
         50.0f},
        {"no fuel: no steering", true, 0.0f, true, 30.0f, 30.0f},
        {"falling without thrust: no steering", false, 1.0f, false, 30.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InTheAir(c.held);
        suit->jetPackFuel = c.fuel;
        suit->xI = c.before;
        if (c.right)
            suit->AddSpeedRight();
        else
            suit->AddSpeedLeft();
        EXPECT_NEAR(suit->xI, c.after, 1e-3f);
    }
}

TEST_F(SuitJets, OnTheGroundItWalksWithoutFuelOrJets) {
    suit->groundHeight = kFloor;
    suit->y = kFloor;
    suit->jetPackFuel = 0.0f;
    suit->buttonJump = suit->up = false;
    suit->holdStillTime = 0.0f;
    suit->xI = 0.0f;
    suit->AddSpeedRight();
    EXPECT_GT(suit->xI, 0.0f) << "the ground steering runs whatever the tank holds";
}

TEST_F(SuitJets, ThrustingItClimbsAndBlowsTwoPlumes) {
    // From rest the jets add 1200 x 0.1 = 120 in a tenth of a second, burning
    // 0.2 of the tank a second, and the two plumes blow down at 80.
    InTheAir(true);
    suit->x = 160.0f;
    suit->yI = 0.0f;
    suit->jetPackFuel = 1.0f;
    suit->RunJetPack();
    EXPECT_NEAR(suit->yI, 120.0f, 1e-3f);
    EXPECT_EQ(fx.plumes, 2);
    EXPECT_FLOAT_EQ(fx.lastYI, -80.0f);
    EXPECT_NEAR(suit->jetPackFuel, 1.0f - 0.2f * 0.1f, 1e-5f);
    // Falling fast, the same tenth brakes it by 1.2 x 120 and the plumes blow at 200.
    fx.plumes = 0;
    suit->yI = -200.0f;
    suit->RunJetPack();
    EXPECT_NEAR(suit->yI, -200.0f + 144.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fx.lastYI, -200.0f);
    // Let go, nothing thrusts.
    fx.plumes = 0;
    suit->buttonJump = false;
    suit->RunJetPack();
    EXPECT_EQ(fx.plumes, 0);
}

}  // namespace
