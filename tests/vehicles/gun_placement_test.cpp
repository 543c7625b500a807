// The fixed gun in a flat yard: what drives its gunner out (a blade or a bite,
// a hit from its left behind, which also counts double, a dance), that he
// leaps out once as a live soldier and the gun falls silent; destroyed it is
// gone; the gunner leaves tumbling in panic. Its brain's thoughts: look, wait, fire for its burst,
// and fire blind.

#include <gtest/gtest.h>

#include <algorithm>

#include "../map/level_fixture.hpp"
#include "../support/heard_sounds.hpp"
#include "ai/gun_placement_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/mook.hpp"
#include "engine/audio/audio_clip.hpp"
#include "feedback/sound_holders.hpp"
#include "units/character_controller.hpp"
#include "vehicles/blimp_templates.hpp"
#include "vehicles/mook_gunplacement.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

// Builds a flat yard 30 cells wide and puts fixed guns into it from their template, then strikes,
// dances, blinds or orders them and reads the results off the gun, its brain and the soldiers in
// the scene. Results that need the world to run are read after a few stepped frames, while those a
// call sets at once are read with no step between. Tests that turn thinking off or hook up a sound
// recorder change state shared beyond the one gun, so they put it back at their end.
class GunYard : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Seeded before the level loads, so that random choices made from loading onwards repeat
        // on each run.
        RunSeeds::Fix(57);
        Load(level_test::Draw({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
            "##############################",
        }));
        engine_.StepFrames(6);
    }
    // Sets the gun down 6 units above the ground's top (30 against 24) and steps two frames, after
    // which it must already stand on it. The engine owns the gun; callers only borrow the
    // reference.
    MookGunplacement& Place(float x) {
        auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kMookGunplacement),
                                       {x, 30.0f, 0.0f}, engine::Quaternion::identity());
        engine_.StepFrames(2);
        return *go.GetComponent<MookGunplacement>();
    }
    // Counts living soldiers on the enemy side, who have a negative player number. Tests compare
    // it with a count taken after placing the gun, so only soldiers added since then matter.
    int LiveSoldiers() {
        int n = 0;
        for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            n += u->playerNum() < 0 && u->health > 0;
        return n;
    }
};

TEST_F(GunYard, ItStandsOnTheGroundFacingLeftWithItsGunner) {
    MookGunplacement& gun = Place(160.0f);
    EXPECT_EQ(gun.facingDirection, -1);
    EXPECT_EQ(gun.height, 22.0f);
    EXPECT_NEAR(gun.y, 24.0f, 0.01f) << "on the ground's top (two rows of earth)";
    ASSERT_TRUE(gun.driverSprite);
    EXPECT_TRUE(gun.driverSprite->activeSelf());
    EXPECT_TRUE(gun.CanFire());
}

TEST_F(GunYard, WhatDrivesTheGunnerOutAndWhatCountsDouble) {
    // One blow against a fresh gun. The damage doubles only when the push and the direction both
    // point left: 4 points become 8 with -100 and -1, but stay 4 with -100 and 1.
    struct Case {
        const char* what;
        DamageType type;
        float pushX;
        int direction;
        bool leaves;
        int lost;  // of a 4-point hit
    };
    const Case cases[] = {
        {"a knife from the front", DamageType::Knifed, 100.0f, 1, true, 4},
        {"a bullet from the left behind", DamageType::Bullet, -100.0f, -1, true, 8},
        {"a bullet from the front", DamageType::Bullet, 100.0f, 1, false, 4},
        {"pushed left but hit the other way", DamageType::Bullet, -100.0f, 1, false, 4},
        {"a blade", DamageType::Blade, 100.0f, 1, true, 4},
        {"a bite", DamageType::Bite, 100.0f, 1, true, 4},
        {"a fist", DamageType::Melee, 100.0f, 1, true, 4},
        {"an explosion", DamageType::Explosion, 100.0f, 1, false, 4},
    };
    // Each case gets its own gun, since a gunner can leave only once. Spaced 48 apart, the eight
    // stand from x = 64 to x = 400, within the yard.
    float x = 64.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MookGunplacement& gun = Place(x);
        x += 48.0f;
        const int soldiers = LiveSoldiers(), before = gun.health;
        gun.Damage(4, c.type, c.pushX, 0.0f, c.direction, nullptr, gun.x, gun.y + 10.0f);
        engine_.StepFrames(2);
        EXPECT_EQ(before - gun.health, c.lost);
        EXPECT_EQ(gun.mookKilled, c.leaves);
        EXPECT_EQ(gun.gunnersReleased, c.leaves ? 1 : 0);
        EXPECT_EQ(LiveSoldiers() - soldiers, c.leaves ? 1 : 0) << "he leaps out alive";
        EXPECT_EQ(gun.driverSprite->activeSelf(), !c.leaves);
        EXPECT_EQ(gun.CanFire(), !c.leaves) << "the gun falls silent without him";
    }
}

TEST_F(GunYard, AfterTheGunnerLeftAHitOnlyHurts) {
    MookGunplacement& gun = Place(160.0f);
    gun.Damage(3, DamageType::Melee, 100.0f, 0.0f, 1, nullptr, gun.x, gun.y);
    engine_.StepFrames(12);  // past the hit window
    ASSERT_TRUE(gun.mookKilled);
    auto* brain = gun.GetComponent<MookGunplacementAI>();
    EXPECT_FALSE(brain->enabled()) << "its brain is off";
    EXPECT_TRUE(brain->actionQueue.empty());
    const int soldiers = LiveSoldiers(), before = gun.health;
    // The same kind of blow that drove the gunner out before, so an unchanged count shows that the
    // empty gun ignores the cause and not merely this damage type.
    gun.Damage(3, DamageType::Melee, 100.0f, 0.0f, 1, nullptr, gun.x, gun.y);
    engine_.StepFrames(2);
    EXPECT_EQ(before - gun.health, 3);
    EXPECT_EQ(gun.gunnersReleased, 1);
    EXPECT_EQ(LiveSoldiers(), soldiers);
}

TEST_F(GunYard, ADanceMakesTheGunnerLeapOut) {
    MookGunplacement& gun = Place(160.0f);
    gun.Dance(1.0f);
    EXPECT_TRUE(gun.mookKilled);
    EXPECT_EQ(gun.gunnersReleased, 1);
    gun.Dance(1.0f);
    EXPECT_EQ(gun.gunnersReleased, 1) << "once";
}

// The gunner leaves tumbling and crying out in panic, without a laugh; he
// leaps clear (1.6 times his jump) only when the gun's jump input is held.
TEST_F(GunYard, TheGunnerLeavesTumblingInPanicAndLeapsWhenTheGunJumps) {
    HeardSounds sounds;
    SoundFeedback::Install(&sounds);
    // Without this wait a laugh could be held back by that limit, and the count of zero below
    // would prove nothing. 150 frames are 2.5 s.
    engine_.StepFrames(150);  // a soldier laughs at most once in 2 s of the game
    for (bool jumping : {false, true}) {
        SCOPED_TRACE(jumping ? "the jump held" : "no jump");
        MookGunplacement& gun = Place(jumping ? 320.0f : 160.0f);
        // The clips go onto the soldier template's sound holder before the dance, so that the
        // gunner made from it has a laugh and a cry that can be told apart by name.
        Mook* own = engine_.Template(gun.mookTrooper).GetComponent<Mook>();
        SoundHolder* voice = own->soundHolder.get();
        ASSERT_NE(voice, nullptr);
        voice->laughSounds = {engine::AudioClip::Create("laugh", std::vector<float>(10), 1, 1000)};
        voice->panic = {engine::AudioClip::Create("panic", std::vector<float>(10), 1, 1000)};
        // The gunner is found as the one soldier absent from this list, so it must be taken after
        // the gun is placed and before the dance.
        const auto before = engine_.FindObjectsOfType<Mook>();
        gun.jump = jumping;
        gun.Dance(1.0f);
        Mook* gunner = nullptr;
        for (Mook* m : engine_.FindObjectsOfType<Mook>())
            if (std::find(before.begin(), before.end(), m) == before.end()) gunner = m;
        ASSERT_NE(gunner, nullptr);
        EXPECT_TRUE(gunner->tumbling);
        EXPECT_FLOAT_EQ(gunner->jumpForce(), (jumping ? 1.6f : 1.0f) * own->jumpForce());
        EXPECT_FLOAT_EQ(gunner->fallDeathThreshold, jumping ? -430.0f : -350.0f);
        // The recorder is not cleared between the two passes, so the cries add up: one after the
        // first, two after the second.
        EXPECT_EQ(sounds.Count("panic"), jumping ? 2 : 1);
        EXPECT_EQ(sounds.Count("laugh"), 0);
    }
    SoundFeedback::Uninstall(&sounds);
}

TEST_F(GunYard, DestroyedMannedItReleasesTheGunnerOnceAndIsGone) {
    MookGunplacement& gun = Place(160.0f);
    const int soldiers = LiveSoldiers();
    gun.Damage(50, DamageType::Explosion, 100.0f, 0.0f, 1, nullptr, gun.x, gun.y);
    // No frame runs between the two blows, so the release must be guarded by the gun's own state
    // and not by time passing.
    gun.Damage(50, DamageType::Explosion, 100.0f, 0.0f, 1, nullptr, gun.x, gun.y);
    engine_.StepFrames(2);
    EXPECT_TRUE(gun.isDead);
    EXPECT_EQ(gun.gunnersReleased, 1);
    EXPECT_EQ(LiveSoldiers() - soldiers, 1);
    // The gun is switched off rather than freed, which is why its fields can still be read here.
    EXPECT_FALSE(gun.gameObject().activeSelf()) << "it burst and is gone";
    EXPECT_EQ(gun.CellShown(), 2) << "its wreck cell";
}

TEST_F(GunYard, HoldingFireSendsOneOrderABurstAndTheGunFires) {
    MookGunplacement& gun = Place(160.0f);
    auto* brain = gun.GetComponent<MookGunplacementAI>();
    // This switch is static and reaches every brain. It keeps the gun's own thoughts from mixing
    // with the order queued below. Use only EXPECT until it is restored, as a failed ASSERT would
    // return early and leave thinking off for later tests.
    PolymorphicAI::thinkingEnabled = false;
    brain->ClearActionQueue(false);
    // Three seconds are 180 frames, so the burst is still held when the test stops after 100.
    brain->AddAction(EnemyActionType::Fire, 3.0f);
    engine_.StepFrames(10);
    EXPECT_EQ(gun.fireOrdersSent, 1) << "one order as the burst starts, not one a frame";
    EXPECT_TRUE(gun.weapon->fire);
    engine_.StepFrames(90);
    PolymorphicAI::thinkingEnabled = true;
    EXPECT_GT(gun.weapon->shotsFired, 0);
}

// Calls the thoughts directly and steps no frames, so nothing is used up from the queue before it
// is compared.
TEST_F(GunYard, TheBrainsThoughts) {
    MookGunplacement& gun = Place(160.0f);
    auto* brain = gun.GetComponent<MookGunplacementAI>();
    using T = EnemyActionType;
    struct Step {
        T type;
        float duration;
    };
    auto expectQueue = [&](std::vector<Step> want) {
        // A failed ASSERT leaves only this lambda, which is enough to keep the loop from reading
        // past a shorter queue.
        ASSERT_EQ(brain->actionQueue.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(brain->actionQueue[i]->type, want[i].type) << i;
            EXPECT_FLOAT_EQ(brain->actionQueue[i]->duration, want[i].duration) << i;
        }
    };
    brain->ClearActionQueue(false);
    brain->DoIdleThink();
    expectQueue({{T::Wait, 0.2f}, {T::LookForEnemy, 0.0334f}, {T::Wait, 0.15f}});
    brain->ClearActionQueue(false);
    // An arbitrary delay, to show that the wait before firing comes from this field.
    brain->delayBetweenFiring = 0.7f;
    brain->DoAlertedThink();
    expectQueue({{T::Wait, 0.7f}, {T::Fire, 2.0f}});
    // The queue is not cleared first: blinding must itself throw out the wait and shot left from
    // the alerted thought and leave a single blind burst, 4 s unless told otherwise.
    brain->Blind();
    EXPECT_TRUE(brain->IsAlerted());
    EXPECT_EQ(brain->seenEnemyNum, -10);
    expectQueue({{T::Fire, 4.0f}});
    brain->Blind(2.5f);
    expectQueue({{T::Fire, 2.5f}});
    // Sounds and lures leave it be.
    brain->SetMentalState(MentalState::Idle);
    brain->HearSound(gun.x + 20.0f, gun.y);
    brain->Attract(gun.x + 20.0f, gun.y);
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
}

TEST_F(GunYard, BlindingStunsTheGunButLeavesItsWeaponOn) {
    MookGunplacement& gun = Place(160.0f);
    gun.Blind();
    EXPECT_FLOAT_EQ(gun.stunTime, 3.0f);
    EXPECT_FALSE(gun.CanFire()) << "stunned";
    EXPECT_TRUE(gun.weapon->enabled());
    // A second blinding replaces the time left instead of adding to it or keeping the longer one:
    // 3 s becomes 1.5 s.
    gun.Blind(1.5f);
    EXPECT_FLOAT_EQ(gun.stunTime, 1.5f);
    EXPECT_TRUE(gun.weapon->enabled());
}

}  // namespace
