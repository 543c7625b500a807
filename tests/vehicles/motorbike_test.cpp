// The motorbike: it rides at its speed and flips at once, keeps its speed
// without input, hops small steps (100 up to 4 high, 60 above), is wrecked by
// a wall with its driver jumping clear, lands with bounces and a 3-point hurt
// past 360, and its load leaves once: the passenger on the fire command (or
// burning at its death), the bomb on the command or at its death. Its brain
// sets nothing off screen, rides left once alert and fires at a hero within
// reach ahead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "../support/heard_sounds.hpp"
#include "ai/motorbike_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/mook.hpp"
#include "enemies/mook_suicide.hpp"
#include "enemies/mook_trooper.hpp"
#include "engine/audio/audio_clip.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "heroes/hero_templates.hpp"
#include "map/map.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/mook_motor_bike.hpp"
#include "vehicles/motor_bike_templates.hpp"

namespace {

using level_test::Draw;

const std::vector<std::string> kRoad = {
    "..................................................",
    "..................................................",
    "..................................................",
    "..................................................",
    "..................................................",
    "..................................................",
    "##################################################",
    "##################################################",
};

// Notes the clips the world plays by name.
class NamedSounds : public HeardSounds {
  public:
    void PlayNamedClipAt(const std::string& name, float volume, V3, float) override {
        heard.push_back(name);
        volumes.push_back(volume);
    }
};

// A camera that sees only what is left of `edge`.
class CameraUpTo : public CameraFeedback {
  public:
    float edge = 1e9f;
    bool IsItSortOfVisible(float x, float, float xBuffer, float) override {
        return x < edge + xBuffer;
    }
};

template <class T>
std::vector<T*> Living() {
    std::vector<T*> out;
    for (T* u : engine::Engine::Current().FindObjectsOfType<T>())
        if (u->health > 0) out.push_back(u);
    return out;
}

class BikeRoad : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(57);
        Load(Draw(kRoad));
        engine_.StepFrames(12);
    }
    MookMotorBike& Place(const char* name, int c, bool brain = false) {
        auto& go = engine_.Instantiate(engine_.Template(name), {16.0f * c, 24.0f, 0.0f},
                                       engine::Quaternion::identity());
        if (!brain) go.GetComponent<MookMotorBikePolyAI>()->SetEnabled(false);
        auto* bike = go.GetComponent<MookMotorBike>();
        if (!brain) bike->enemyAI = nullptr;
        engine_.StepFrames(2);
        return *bike;
    }
    // One frame of 1/60 s of the bike's own steps with these buttons.
    static void Drive(MookMotorBike& bike, bool left, bool right) {
        bike.left = left;
        bike.right = right;
        bike.t = 1.0f / 60.0f;
        bike.RunInput();
        bike.RunAnimations();
        bike.RunMovement();
    }
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        engine_.StepFrames(2);
        return *hero;
    }
};

TEST_F(BikeRoad, ItRidesAtItsSpeedFlipsAtOnceAndKeepsItsSpeedWithoutInput) {
    MookMotorBike& bike = Place(vehicle_templates::kMookMotorBike, 30);
    bike.SetEnabled(false);
    const float speed = bike.tankSpeed;
    Drive(bike, true, false);
    EXPECT_EQ(bike.xI, -speed);
    EXPECT_EQ(bike.transform().localScale().x, 1.0f);
    EXPECT_EQ(bike.actionState(), ActionState::Rolling);
    Drive(bike, false, true);
    EXPECT_EQ(bike.xI, speed) << "no turn first";
    EXPECT_EQ(bike.transform().localScale().x, -1.0f);
    EXPECT_EQ(bike.turnFrame, 0);
    Drive(bike, false, false);
    EXPECT_EQ(bike.xI, speed) << "no input: it keeps its speed";
    EXPECT_EQ(bike.actionState(), ActionState::Rolling);
    Drive(bike, true, true);
    EXPECT_EQ(bike.xI, speed) << "both ways: nothing changes";
    bike.y = bike.groundHeight + 20.0f;
    Drive(bike, true, false);
    EXPECT_EQ(bike.xI, speed) << "in the air a pressed way changes nothing";
    EXPECT_EQ(bike.transform().localScale().x, -1.0f);
}

TEST_F(BikeRoad, SmallStepsGiveAHopOfOneHundredUpToFourAndSixtyAbove) {
    MookMotorBike& bike = Place(vehicle_templates::kMookMotorBike, 30);
    bike.SetEnabled(false);
    struct Case {
        float step, hop;  // hop 0: none
    } cases[] = {{0.5f, 100.0f}, {4.0f, 100.0f}, {4.5f, 60.0f}, {8.9f, 60.0f}, {9.0f, 0.0f}};
    for (const Case& c : cases) {
        const float y0 = bike.y;
        bike.xI = -bike.tankSpeed;
        bike.yI = 0.0f;
        bike.left = true;
        bike.right = false;
        bike.groundHeight = y0 + c.step;
        bike.t = 1.0f / 60.0f;
        bike.RunMovement();
        EXPECT_FLOAT_EQ(bike.yI, c.hop) << "step " << c.step;
        if (c.hop > 0.0f) EXPECT_FLOAT_EQ(bike.y, y0 + c.step + 0.1f) << "step " << c.step;
        bike.y = y0;
    }
    // Too slow (not above half its speed), it does not hop.
    bike.xI = -bike.tankSpeed * 0.5f;
    bike.yI = 0.0f;
    bike.groundHeight = bike.y + 3.0f;
    bike.RunMovement();
    EXPECT_EQ(bike.yI, 0.0f);
}

TEST_F(BikeRoad, FasterThanEightyItKnocksTheUnitsItRunsInto) {
    for (float speed : {80.0f, 120.0f}) {
        MookMotorBike& bike = Place(vehicle_templates::kMookMotorBike, speed > 100.0f ? 36 : 12);
        engine::Ref<TestMarvadiAnim> mook =
            engine_
                .Instantiate(engine_.Template("Jungle Mook"), {bike.x + 2.0f, 24.0f, 0.0f},
                             engine::Quaternion::identity())
                .GetComponent<TestMarvadiAnim>();
        engine_.StepFrames(3);
        ASSERT_TRUE(mook);
        mook->health = 100;
        bike.x = mook->x - 2.0f;
        bike.xI = -speed;
        engine_.StepFrames(1);
        if (speed > 80.0f) {
            EXPECT_LT(mook->health, 100) << "knocked at " << speed;
        } else {
            EXPECT_EQ(mook->health, 100) << "not above 80";
        }
        bike.gameObject().SetActive(false);
    }
}

TEST_F(BikeRoad, ABikeDrivenIntoAWallIsWreckedAtOnceAndItsRidersLeaveIt) {
    auto rows = kRoad;
    rows[5][20] = '#';  // a bank one block high
    Load(Draw(rows));
    engine_.StepFrames(3);
    MookMotorBike& bike = Place(vehicle_templates::kMookMotorBike, 26);
    int f = 0;
    for (; f < 120; ++f) {
        Drive(bike, true, false);
        if (bike.isDead) break;
        engine_.StepFrames(1);
    }
    ASSERT_TRUE(bike.isDead) << "driving left into the bank";
    EXPECT_GT(bike.x, 16.0f * 20.0f + 8.0f) << "it never reaches the bank";
    EXPECT_EQ(bike.CellShown(), 2) << "the wreck";
    EXPECT_EQ(bike.yI, 250.0f) << "the wreck's hop";
    EXPECT_EQ(bike.colliders->localPosition().y, -2.0f);
    EXPECT_FALSE(bike.driverSprite->activeSelf());
    EXPECT_FALSE(bike.suicideSprite->activeSelf());
    // The driver jumps clear ahead (facing x 66) and lives through the wreck's
    // blast; the passenger leaps off burning (the blast throws him).
    ASSERT_TRUE(bike.lastTrooper);
    EXPECT_GT(bike.lastTrooper->health, 0) << "the driver jumps clear";
    EXPECT_FLOAT_EQ(bike.lastTrooper->yI, 160.0f);
    ASSERT_TRUE(bike.lastSuicideMook);
    EXPECT_GT(bike.lastSuicideMook->burnTime, 0.0f) << "burning";
}

TEST_F(BikeRoad, ThePassengerLeavesOnceOnTheFireCommandAndNotAgainAtDeath) {
    MookMotorBike& bike = Place(vehicle_templates::kMookMotorBike, 30);
    bike.SetEnabled(false);
    bike.FireWeapon();
    engine_.StepFrames(1);
    ASSERT_TRUE(bike.lastSuicideMook);
    Unit* passenger = bike.lastSuicideMook.get();
    EXPECT_TRUE(bike.mookSpawned);
    EXPECT_FALSE(bike.suicideSprite->activeSelf());
    EXPECT_TRUE(bike.driverSprite->activeSelf());
    // Off ahead of the bike (8 behind its facing), at 40 the way it faces, 200 up.
    EXPECT_FLOAT_EQ(passenger->xI, -40.0f);
    EXPECT_NEAR(passenger->x, bike.x + 8.0f, 4.0f);
    bike.FireWeapon();
    bike.Damage(bike.health + 1, DamageType::Explosion, 0, 0, 1, nullptr, bike.x, bike.y);
    engine_.StepFrames(1);
    EXPECT_EQ(bike.lastSuicideMook.get(), passenger) << "no second passenger";
    EXPECT_EQ(engine_.FindObjectsOfType<MookSuicide>().size(), 1u);
    EXPECT_TRUE(bike.lastTrooper) << "the driver still jumps clear";
}

// A rider leaving the bike leaps clear: his jump is 1.6 times his own, a fall
// kills him only past 430, and he is unhurt for a moment. The thrown passenger
// and the driver jumping off the wreck laugh; neither cries out in panic.
// A rider leaving the bike leaps clear: his jump is 1.6 times his own, a fall
// kills him only past 430, and he is unhurt for a moment. The thrown passenger
// and the driver jumping off the wreck laugh; neither cries out in panic.
TEST_F(BikeRoad, ARiderLeavingTheBikeLeapsClearAndLaughs) {
    HeardSounds sounds;
    SoundFeedback::Install(&sounds);
    engine_.StepFrames(150);  // a soldier laughs at most once in 2 s of the game
    MookMotorBike& bike = Place(vehicle_templates::kMookMotorBike, 30);
    bike.SetEnabled(false);
    // The riders' voices, one clip each.
    for (const std::string& name : {bike.mookSuicide, bike.mookTrooper}) {
        SoundHolder* voice = engine_.Template(name).GetComponent<Mook>()->soundHolder.get();
        ASSERT_NE(voice, nullptr);
        voice->laughSounds = {engine::AudioClip::Create("laugh", std::vector<float>(10), 1, 1000)};
        voice->panic = {engine::AudioClip::Create("panic", std::vector<float>(10), 1, 1000)};
    }
    auto leapsClear = [&](Unit* unit, const std::string& name) {
        auto* rider = dynamic_cast<Mook*>(unit);
        ASSERT_NE(rider, nullptr);
        const float own = engine_.Template(name).GetComponent<TestMarvadiAnim>()->jumpForce();
        EXPECT_FLOAT_EQ(rider->jumpForce(), 1.6f * own);
        EXPECT_FLOAT_EQ(rider->fallDeathThreshold, -430.0f);
        EXPECT_TRUE(rider->invulnerable());
    };
    bike.FireWeapon();
    {
        SCOPED_TRACE("the passenger");
        leapsClear(bike.lastSuicideMook.get(), bike.mookSuicide);
    }
    EXPECT_EQ(sounds.Count("laugh"), 1);
    bike.Damage(bike.health + 1, DamageType::Explosion, 0, 0, 1, nullptr, bike.x, bike.y);
    {
        SCOPED_TRACE("the driver");
        leapsClear(bike.lastTrooper.get(), bike.mookTrooper);
    }
    EXPECT_EQ(sounds.Count("laugh"), 2);
    EXPECT_EQ(sounds.Count("panic"), 0);
    SoundFeedback::Uninstall(&sounds);
}

// A soldier switched off out of sight is switched back on as he is set up to
// leave a vehicle, so that he makes his leap.
TEST_F(BikeRoad, ASoldierSetUpToLeaveAVehicleIsSwitchedOn) {
    auto& go = engine_.Instantiate(engine_.Template("Jungle Mook"), {160.0f, 24.0f, 0.0f},
                                   engine::Quaternion::identity());
    engine_.StepFrames(2);
    auto* soldier = go.GetComponent<Mook>();
    auto* disabler = go.GetComponent<DisableWhenOffCamera>();
    ASSERT_TRUE(soldier && disabler);
    disabler->Disable();
    ASSERT_FALSE(soldier->enabled());
    soldier->SetSpawnStateJumping(40.0f, 200.0f, true, false, false, false, false, false);
    EXPECT_TRUE(soldier->enabled());
}

TEST_F(BikeRoad, TheBombGoesOffOnceOnTheCommandOrAtDeathAndItsDriverStaysAboard) {
    NamedSounds sounds;
    SoundFeedback::Install(&sounds);
    auto blasts = [&] { return sounds.Count("nuclear_blast"); };
    MookMotorBike& fired = Place(vehicle_templates::kMookMotorBikeNuclear, 14);
    fired.SetEnabled(false);
    ASSERT_TRUE(fired.HasNuclearBomb());
    ASSERT_FALSE(fired.HasSuicidePassenger());
    engine::Ref<TestMarvadiAnim> near =
        engine_
            .Instantiate(engine_.Template("Jungle Mook"), {fired.x + 80.0f, 24.0f, 0.0f},
                         engine::Quaternion::identity())
            .GetComponent<TestMarvadiAnim>();
    engine::Ref<TestMarvadiAnim> far =
        engine_
            .Instantiate(engine_.Template("Jungle Mook"), {fired.x + 240.0f, 24.0f, 0.0f},
                         engine::Quaternion::identity())
            .GetComponent<TestMarvadiAnim>();
    engine_.StepFrames(2);
    ASSERT_TRUE(near && far);
    ASSERT_GT(near->health, 0);
    ASSERT_FALSE(fired.mookSpawned);
    fired.FireWeapon();
    engine_.StepFrames(1);
    EXPECT_EQ(blasts(), 1);
    EXPECT_TRUE(fired.hasExploded);
    EXPECT_FALSE(fired.nuclearBombSprite->activeSelf());
    EXPECT_TRUE(!near || near->health <= 0) << "inside the kill range";
    ASSERT_TRUE(far);
    EXPECT_GT(far->health, 0) << "past the blast";
    fired.FireWeapon();
    if (fired.health > 0)
        fired.Damage(fired.health + 1, DamageType::Explosion, 0, 0, 1, nullptr, fired.x, fired.y);
    engine_.StepFrames(1);
    EXPECT_EQ(blasts(), 1) << "spent: no second blast";
    EXPECT_FALSE(fired.lastTrooper) << "a bomb's driver does not jump clear";

    MookMotorBike& killed = Place(vehicle_templates::kMookMotorBikeNuclear, 40);
    killed.Damage(killed.health + 1, DamageType::Explosion, 0, 0, 1, nullptr, killed.x, killed.y);
    engine_.StepFrames(1);
    EXPECT_EQ(blasts(), 2) << "an unspent bomb goes off at its death";
    EXPECT_TRUE(killed.hasExploded);
    SoundFeedback::Uninstall(&sounds);
}

TEST_F(BikeRoad, LandingsBounceUnderThreeSixtyAndHurtThreeAbove) {
    struct Case {
        float fall;
        int health;
        float yI;  // after landing
        bool settled, landed, dead;
        int hurt;
    } cases[] = {
        {-100.0f, 8, 0.0f, true, false, false, 0},   {-200.0f, 8, 100.0f, false, false, false, 0},
        {-300.0f, 8, 150.0f, false, true, false, 0}, {-400.0f, 8, 200.0f, false, true, false, 3},
        {-400.0f, 3, 0.0f, false, true, true, 3},
    };
    int col = 6;
    for (const Case& c : cases) {
        MookMotorBike& bike = Place(vehicle_templates::kMookMotorBike, col);
        col += 6;
        bike.SetEnabled(false);
        bike.health = c.health;
        const float ground = bike.groundHeight;
        bike.y = ground;
        bike.yI = c.fall;
        bike.settled = false;
        bike.lastDamageTime = -10.0f;
        bike.Land();
        EXPECT_FLOAT_EQ(bike.yI, c.yI) << c.fall << " " << c.health;
        EXPECT_EQ(bike.settled, c.settled) << c.fall;
        EXPECT_EQ(bike.hasLanded, c.landed) << c.fall;
        EXPECT_EQ(bike.isDead, c.dead) << c.fall << " " << c.health;
        if (!c.dead) EXPECT_EQ(bike.health, c.health - c.hurt) << c.fall;
        if (!c.settled && !c.dead) EXPECT_FLOAT_EQ(bike.y, ground + 4.0f) << c.fall;
    }
}

// ---- the brain ----

TEST_F(BikeRoad, ItsBrainSetsNoFlagOffScreenRidesLeftOnceSeenAndFiresAtAHeroAhead) {
    CameraUpTo camera;
    camera.edge = 0.0f;  // the bike is off screen
    CameraFeedback::Install(&camera);
    NamedSounds sounds;
    SoundFeedback::Install(&sounds);
    MookMotorBike& bike = Place(vehicle_templates::kMookMotorBike, 40, true);
    auto* brain = bike.GetComponent<MookMotorBikePolyAI>();
    ASSERT_NE(brain, nullptr);
    EXPECT_FLOAT_EQ(brain->attackXRange, 56.0f);
    bool everLeft = false, everFire = false;
    for (int f = 0; f < 120; ++f) {
        engine_.StepFrames(1);
        everLeft |= bike.left;
        everFire |= bike.fire;
    }
    EXPECT_FALSE(everLeft || everFire) << "off screen it never sets a flag";
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
    const float x0 = bike.x;
    camera.edge = 1e9f;
    for (int f = 0; f < 90 && brain->mentalState != MentalState::Alerted; ++f)
        engine_.StepFrames(1);
    ASSERT_EQ(brain->mentalState, MentalState::Alerted) << "on screen it becomes alert";
    // Riding left, the driver hoots once after 0.4 s.
    int hootFrame = -1;
    for (int f = 1; f <= 60; ++f) {
        engine_.StepFrames(1);
        if (hootFrame < 0 && sounds.Count("motorbike_hoot") > 0) hootFrame = f;
    }
    EXPECT_LT(bike.x, x0 - 10.0f) << "it rides left";
    EXPECT_NEAR(hootFrame, 24, 2);
    EXPECT_EQ(sounds.Count("motorbike_hoot"), 1);
    EXPECT_FALSE(bike.mookSpawned) << "no hero near yet";
    // A hero ahead within reach of (x - 16): the fire command.
    HeroAt(bike.x - 40.0f, bike.y);
    for (int f = 0; f < 30 && !bike.mookSpawned; ++f) engine_.StepFrames(1);
    EXPECT_TRUE(bike.mookSpawned);
    EXPECT_TRUE(bike.lastSuicideMook);
    SoundFeedback::Uninstall(&sounds);
    CameraFeedback::Uninstall(&camera);
}

TEST_F(BikeRoad, ABlindedBrainIsAlertAndQueuesFireForEverWhileTheBikeRidesOn) {
    MookMotorBike& bike = Place(vehicle_templates::kMookMotorBike, 30, true);
    auto* brain = bike.GetComponent<MookMotorBikePolyAI>();
    bike.xI = -bike.tankSpeed;
    bike.Blind(2.0f);
    EXPECT_EQ(bike.xI, -bike.tankSpeed) << "unlike a tank it does not stop";
    EXPECT_FLOAT_EQ(bike.stunTime, 2.0f);
    EXPECT_EQ(brain->mentalState, MentalState::Alerted);
    EXPECT_EQ(brain->seenEnemyNum, -10);
    ASSERT_EQ(brain->actionQueue.size(), 1u);
    EXPECT_EQ(brain->actionQueue.front()->type, EnemyActionType::Fire);
    EXPECT_FLOAT_EQ(brain->actionQueue.front()->duration, 999999.0f);
}

}  // namespace
