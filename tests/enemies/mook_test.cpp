// The enemy soldier's own rules on a flat level: stored fire, plasma and shock,
// panic and blindness, falls, the landings of a flung body, the wall slam, the
// drift under a parachute, the flying frames, and the hits a flung body deals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../units/character_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "core/demonstration.hpp"
#include "enemies/mook.hpp"
#include "units/damage_object.hpp"

namespace {
using namespace units_test;

// A soldier that notes the speed of each shot he fires.
class ShotNotingMook : public Mook {
    // The override only records the two speeds and never calls the base class, so a shot makes no
    // projectile and a test can fire dozens in a row without anything flying about the level.
    KAVOX_COMPONENT(ShotNotingMook, Mook)

  public:
    std::vector<std::pair<float, float>> shots;
    void FireWeapon(float, float, float xSpeed, float ySpeed) override {
        shots.emplace_back(xSpeed, ySpeed);
    }
};
KAVOX_REGISTER(ShotNotingMook) {}

// Each test gets a healthy soldier of 10 health on flat ground whose brain is kept idle, so what
// happens to him comes from the test's own calls and the frames it runs.
class MookTest : public CharacterTest {
  protected:
    Mook* m = nullptr;
    PolymorphicAI* brain = nullptr;

    void SetUp() override {
        FlatLevel(30, 8);
        auto& go = engine_.CreateObject("soldier");
        go.transform().SetPosition({160.0f, kFloor, 0.0f});
        m = &go.AddComponent<Mook>();
        brain = &go.AddComponent<PolymorphicAI>();
        m->enemyAI = brain;
        m->health = m->maxHealth = 10;
        // Every kind of flung or face-down state is allowed here, so a test can put him into any
        // of them without setting switches of its own.
        m->canTumble = m->canBackSomersault = m->canBackwardTumble = m->canLandOnFace = true;
        // The two frames let the soldier and brain start before the queue is emptied; clearing it
        // earlier would leave in place whatever the brain queues while starting. The wait of 100
        // then outlasts the longest run in these tests, 90 frames.
        Frames(2);
        brain->ClearActionQueue(false);
        brain->AddAction(EnemyActionType::Wait, 100.0f);
    }
};

TEST_F(MookTest, SmallFireIsStoredAndLandsAsAFizzleWhenTheBurningStops) {
    m->health = 3;
    // Panic is switched off so that the fire is the only thing acting on him while it burns.
    m->willPanicWhenOnFire = false;
    m->Damage(2, DamageType::Fire, 0.0f, 0.0f, 0, nullptr, m->x, m->y);
    EXPECT_EQ(m->health, 3);
    EXPECT_EQ(m->burnDamage, 2);
    EXPECT_GE(m->burnTime, 1.0f);
    // Ninety frames are a second and a half, enough for the fire to go out. Only then is the
    // stored 2 taken from his 3 health, which leaves 1 and so tells the stored hit from a death.
    Frames(90);  // a living soldier burns out in half the time
    EXPECT_EQ(m->burnTime <= 0.0f, true);
    EXPECT_EQ(m->health, 1);
    EXPECT_EQ(m->lastDamageType, DamageType::Fizzle);
}

TEST_F(MookTest, PlasmaIsStoredUntilItsSecondHitAndAStrongHitKills) {
    m->health = 30;
    m->Damage(10, DamageType::Plasma, 0.0f, 0.0f, 0, nullptr, m->x, m->y);
    EXPECT_EQ(m->plasmaDamage, 1);
    EXPECT_EQ(m->health, 30);
    // The second hit costs 10, not 20: the health goes from 30 to 20, so the first hit's damage is
    // held back and not added later.
    m->Damage(10, DamageType::Plasma, 0.0f, 0.0f, 0, nullptr, m->x, m->y);
    EXPECT_EQ(m->plasmaDamage, 2);
    EXPECT_EQ(m->health, 20);
    m->Damage(20, DamageType::Plasma, 0.0f, 0.0f, 0, nullptr, m->x, m->y);
    EXPECT_LE(m->health, 0);
}

TEST_F(MookTest, StoredShockLandsHalfASecondLaterOrAtOnceAbove28) {
    m->health = 20;
    m->Damage(10, DamageType::Shock, 0.0f, 0.0f, 0, nullptr, m->x, m->y);
    EXPECT_EQ(m->health, 20);
    EXPECT_GE(m->stunTime, 0.7f);
    // The two runs of 20 frames bracket the half second: a third of a second in, the shock is
    // still stored, and at two thirds it has landed and the store is empty again.
    Frames(20);
    EXPECT_EQ(m->health, 20);
    Frames(20);
    EXPECT_EQ(m->health, 10);
    EXPECT_EQ(m->shockDamage, 0);

    m->Damage(30, DamageType::Shock, 0.0f, 0.0f, 0, nullptr, m->x, m->y);
    Frames(1);
    EXPECT_TRUE(m->destroyed);  // torn apart at once
}

TEST_F(MookTest, PanicIsRefusedWhileBlindOrTumbling) {
    // The refusal for blindness still has an effect: the 3 seconds of panic raise the blindness
    // from 1 to 3. The refusal for tumbling leaves the blindness at 0, so each state is cleared
    // before the next is tried, and the last call shows that nothing else was in the way.
    m->blindTime = 1.0f;
    m->Panic(1, 3.0f, false);
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
    EXPECT_FLOAT_EQ(m->blindTime, 3.0f);

    m->blindTime = 0.0f;
    m->tumbling = true;
    m->Panic(1, 3.0f, false);
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
    EXPECT_FLOAT_EQ(m->blindTime, 0.0f);

    m->tumbling = false;
    m->Panic(1, 3.0f, false);
    EXPECT_EQ(brain->mentalState, MentalState::Panicking);
    EXPECT_EQ(brain->walkDirection, 1);
}

TEST_F(MookTest, BlindnessLastsNineSecondsAndTurnsTheBulletsOnFriends) {
    m->Blind();
    EXPECT_FLOAT_EQ(m->blindTime, 9.0f);
    EXPECT_EQ(m->firingPlayerNum, 5);
    // Two frames last about 0.033 seconds, just past the 0.02 left, so the end of the blindness is
    // reached without running all nine seconds.
    m->blindTime = 0.02f;
    Frames(2);
    EXPECT_EQ(m->firingPlayerNum, -1);
}

TEST_F(MookTest, AFallPastTheThresholdHurtsAndPutsTheSoldierOnItsFace) {
    // The calls build on each other. A fall at -429 stays short of -430 but resets the threshold
    // to -350, which is why -349 then does no harm and -351 does.
    m->fallDeathThreshold = -430.0f;
    m->FallDamage(-429.0f);
    EXPECT_EQ(m->health, 10);
    EXPECT_FLOAT_EQ(m->fallDeathThreshold, -350.0f);  // reset after a soft landing
    m->FallDamage(-349.0f);
    EXPECT_EQ(m->health, 10);
    m->FallDamage(-351.0f);
    EXPECT_EQ(m->health, 5);
    EXPECT_EQ(m->actionState(), ActionState::Fallen);
    m->takeExtraFallDamage = true;
    m->FallDamage(-351.0f);
    // With 5 health left and a maximum of 10, the extra damage of 15 takes him to -10.
    EXPECT_LE(m->health, 0);  // max health + 5
}

TEST_F(MookTest, LandingsOfAFlungBody) {
    struct Case {
        const char* what;
        // v and xI are the vertical and sideways speeds just before the landing, and yIAfter and
        // xIAfter those just after. The bounce keeps nine tenths of the sideways speed (100 to 90)
        // and the skid seven tenths (60 to 42), while a body that stays down loses both.
        bool bouncy, tumbling, backSomersaulting;
        float v, xI, yIAfter, xIAfter;
        bool fallen;
    } cases[] = {
        {"bouncy at -300 rises at 140", true, true, false, -300.0f, 100.0f, 140.0f, 90.0f, false},
        {"bouncy at -200 does not bounce", true, true, false, -200.0f, 100.0f, 0.0f, 0.0f, true},
        {"a somersault at -280 moving 60 skids", false, false, true, -280.0f, 60.0f, 120.0f, 42.0f,
         false},
        {"a somersault at -280 moving 40 lands", false, false, true, -280.0f, 40.0f, 0.0f, 0.0f,
         true},
    };
    for (const Case& c : cases) {
        // One soldier goes through all the cases, so every state a landing reads or changes is set
        // afresh; the blast speed is zeroed so that xI alone is the sideways speed.
        m->SetActionState(ActionState::Jumping);
        m->isBouncy = c.bouncy;
        m->tumbling = c.tumbling;
        m->backSomersaulting = c.backSomersaulting;
        m->backTumbling = false;
        m->yI = c.v;
        m->xI = c.xI;
        m->xIBlast = 0.0f;
        m->Land();
        EXPECT_FLOAT_EQ(m->yI, c.yIAfter) << c.what;
        EXPECT_FLOAT_EQ(m->xI, c.xIAfter) << c.what;
        EXPECT_EQ(m->actionState() == ActionState::Fallen, c.fallen) << c.what;
    }
}

TEST_F(MookTest, AFlungOrFallenSoldierPressesNothing) {
    for (int k = 0; k < 2; ++k) {
        m->right = m->fire = true;
        // The first pass tests the somersault alone. The second turns it off again before he falls
        // on his face, so each state has to clear the buttons by itself.
        m->backSomersaulting = k == 0;
        if (k == 1) m->FallOnFace();
        Frames(1);
        EXPECT_FALSE(m->right) << k;
        EXPECT_FALSE(m->fire) << k;
    }
}

TEST_F(MookTest, AFrozenFlungSoldierShattersOnLanding) {
    m->frozenTime = 2.0f;
    m->tumbling = true;
    m->yI = -100.0f;
    m->Land();
    EXPECT_TRUE(m->destroyed);
}

TEST_F(MookTest, TheFaceDownSoldierGetsUpAndRunsAgain) {
    m->FallOnFace();
    EXPECT_EQ(m->actionState(), ActionState::Fallen);
    // Half a second is well inside his time on the ground and a second and a half in all is well
    // past it, so small changes in the timing do not upset the test.
    Frames(30);
    EXPECT_EQ(m->actionState(), ActionState::Fallen);  // a second on its face
    Frames(60);
    EXPECT_NE(m->actionState(), ActionState::Fallen);
}

TEST_F(MookTest, ASlamIntoAWallAbove300HurtsAndThrowsTheBodyBack) {
    Put(engine_, 11, 1);
    Put(engine_, 11, 2);
    for (float speed : {290.0f, 310.0f}) {
        m->health = 10;
        m->backSomersaulting = false;
        m->SetXY(168.0f, kFloor);
        m->SetPosition();
        m->xI = 0.0f;
        // The whole speed is given as blast speed with none of his own, so the slam must count the
        // blast. At 290 he keeps his 10 health; at 310 he loses 4 and the sum of both speeds turns
        // negative, away from the wall.
        m->xIBlast = speed;
        Frames(1);
        if (speed < 300.0f) {
            EXPECT_EQ(m->health, 10);
        } else {
            EXPECT_EQ(m->health, 6);
            EXPECT_LT(m->xI + m->xIBlast, 0.0f);
            EXPECT_TRUE(m->backSomersaulting);
        }
    }
}

TEST_F(MookTest, AParachutistDriftsNoFasterThanFourTenthsOfItsSpeed) {
    auto& chute = engine_.CreateObject("chute");
    m->parachute = &chute;
    m->SetIsParachuteActive(true);
    // AddSpeedLeft is called directly and not from a frame, so the time step is set by hand. Two
    // hundred calls are over three seconds of pushing, enough to reach the limit and show that he
    // stays exactly on it.
    m->t = 1.0f / 60.0f;
    for (int i = 0; i < 200; ++i) m->AddSpeedLeft();
    EXPECT_FLOAT_EQ(m->xI, -0.4f * m->speed);
}

// The columns run from straight up at 0 to straight down at 12, 15 degrees apart: level is 90
// degrees and gives 6, and equal speeds across and up are 45 degrees and give 3.
TEST(MookFrames, AFlyingBodyPicksItsColumnByAngle) {
    EXPECT_EQ(Mook::FlyingColumn(100.0f, 0.0f), 6);    // level
    EXPECT_EQ(Mook::FlyingColumn(-100.0f, 0.0f), 6);   // level, either way
    EXPECT_EQ(Mook::FlyingColumn(0.0f, 100.0f), 0);    // straight up
    EXPECT_EQ(Mook::FlyingColumn(0.0f, -100.0f), 12);  // straight down
    EXPECT_EQ(Mook::FlyingColumn(100.0f, 100.0f), 3);  // a = 9
}

TEST_F(MookTest, AFlungBodyHitsTheUnitsItMeets) {
    struct Case {
        float speed;
        int damage;
    } cases[] = {{250.0f, 4}, {350.0f, 24}, {140.0f, 0}};
    for (const Case& c : cases) {
        // Each speed gets a new victim with full health, and the old one is destroyed at once, so
        // no earlier victim is left to be hit in the next case.
        auto& go = engine_.CreateObject("victim");
        go.transform().SetPosition({100.0f, kFloor, 0.0f});
        auto& victim = go.AddComponent<Mook>();
        victim.health = 100;
        Frames(1);
        m->health = 10;
        // The body starts 4 units from the victim and one unit off the floor, already flying, so
        // the single frame that follows is enough for them to meet.
        m->SetXY(104.0f, kFloor + 1.0f);
        m->SetPosition();
        m->SetActionState(ActionState::Jumping);
        m->backSomersaulting = true;
        m->xI = c.speed;
        m->xIBlast = 0.0f;
        m->yI = 0.0f;
        Frames(1);
        EXPECT_EQ(victim.health, 100 - c.damage) << c.speed;
        engine_.DestroyImmediate(go);
    }
}

// The game-wide switches, each on in play: off, soldiers fire slowly with a
// fifth of the rise and fall, a killed soldier turns invulnerable, and a
// burning one sets nothing alight.
TEST_F(MookTest, TheGameWideSwitchesSlowTheShotsSpareTheDyingAndStopTheFireSpreading) {
    auto& go = engine_.CreateObject("soldier");
    go.transform().SetPosition({96.0f, kFloor, 0.0f});
    auto& shooter = go.AddComponent<ShotNotingMook>();
    shooter.health = shooter.maxHealth = 10;
    go.AddComponent<PolymorphicAI>();  // a brain to panic as he catches fire
    Frames(2);
    // The switches are shared by the whole program, so the destructor turns them on again however
    // the test ends; otherwise later tests would run with them off.
    struct Restore {
        ~Restore() {
            Demonstration::bulletsAreFast = Demonstration::projectilesHitWalls =
                Demonstration::enemiesSpreadFire = true;
        }
    } restore;
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        Demonstration::bulletsAreFast = Demonstration::projectilesHitWalls =
            Demonstration::enemiesSpreadFire = on;
        shooter.shots.clear();
        // The rise is random, so forty shots are fired to make it all but sure that the largest
        // one, a 2 downward, turns up.
        for (int i = 0; i < 40; ++i) shooter.UseFire();
        float most = 0.0f;
        for (auto [xs, ys] : shooter.shots) {
            EXPECT_FLOAT_EQ(std::abs(xs), on ? 400.0f : 250.0f);
            most = std::max(most, std::abs(ys));
        }
        EXPECT_FLOAT_EQ(most, on ? 2.0f : 0.4f);  // (0..3 - 2) times 1 or 0.2

        // The pass with the switches on ends in a death, so health and invulnerability are reset
        // before the next. He burns with no stored damage, and the other soldier stands 8 units
        // away, close enough to catch fire.
        m->health = 10;
        m->SetInvulnerable(false);
        m->burnTime = 1.0f;
        m->burnDamage = 0;
        shooter.burnTime = 0.0f;
        shooter.SetXY(m->x + 8.0f, m->y);
        m->BurnOthers();
        EXPECT_EQ(shooter.burnTime > 0.0f, on);
        shooter.burnTime = 0.0f;
        m->burnTime = 0.0f;

        const DamageObject hit(20, DamageType::Bullet, 0.0f, 0.0f, m->x, m->y, nullptr);
        m->Death(0.0f, 0.0f, &hit);
        EXPECT_EQ(m->invulnerable(), !on);
    }
}

}  // namespace
