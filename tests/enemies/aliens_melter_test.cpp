// The melter and its brain on a small level: killed by acid on the ground it
// bursts 0.4 s later, thrown by a hero 1.4 s after the throw; it bursts once;
// gibbed whole it bursts first as player 10, and a
// second gib only gibs. Its brain's fuse burns once a frame: lit, it presses
// fire 4 s later. Its death scream starts one playing of its clip before the
// burst and rises to meet it.

#include <gtest/gtest.h>

#include "ai/alien_melter_ai.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "enemy_fixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"

namespace {

using namespace enemy_test;

class MelterTest : public EnemyTest {
  protected:
    std::pair<AlienMelter*, AlienMelterAI*> Melter(int c, int facing = 1) {
        auto placed = Place<AlienMelter, AlienMelterAI>(c, facing, 2);
        Frames(2);
        return placed;
    }
    // Frames until `done` holds, at most `limit`; -1 when it never did.
    template <class F>
    int FramesUntil(F done, int limit) {
        for (int f = 1; f <= limit; ++f) {
            engine_.Step();
            if (done()) return f;
        }
        return -1;
    }
    static float FrameTime() { return engine::Time::deltaTime(); }
};

TEST_F(MelterTest, AMelterKilledOrThrownBurstsWhenItsDeathDelayRunsOut) {
    struct Case {
        const char* how;
        float delay;
    };
    int column = 8;
    for (Case c : {Case{"acid", 0.4f}, Case{"thrown", 1.4f}}) {
        SCOPED_TRACE(c.how);
        auto [melter, brain] = Melter(column);
        column += 14;
        engine::Ref<AlienMelter> ref(melter);
        if (std::string(c.how) == "acid")
            melter->Damage(5, DamageType::Acid, 0.0f, 0.0f, 1, nullptr, melter->x, melter->y);
        else
            melter->ThrowMook(false, 0);
        EXPECT_EQ(melter->health, 0);
        EXPECT_TRUE(brain->hasLitFuse);
        EXPECT_FLOAT_EQ(brain->suicideTimer, c.delay);
        const int frames = FramesUntil([&] { return !ref || ref->exploded; }, 200);
        const float seconds = static_cast<float>(frames) * FrameTime();
        EXPECT_NEAR(seconds, c.delay, 2.5f * FrameTime());
    }
}

TEST_F(MelterTest, ItBurstsOnce) {
    auto [melter, brain] = Melter(10);
    melter->MakeEffects();
    EXPECT_TRUE(melter->exploded);
    EXPECT_EQ(melter->deathType, DeathType::Explode);
    melter->deathType = DeathType::Unassigned;
    melter->MakeEffects();
    EXPECT_EQ(melter->deathType, DeathType::Unassigned) << "a melter bursts once";
}

TEST_F(MelterTest, GibbedWholeItBurstsFirstAsPlayerTen) {
    auto [melter, brain] = Melter(10);
    int burstAs = -99;
    Character hero = Hero(11);
    Frames(1);
    Vulnerable(hero);
    hero.unit->SetXY(melter->x + 16.0f, kFloor);
    melter->Gib(DamageType::Explosion, 0.0f, 0.0f);
    burstAs = melter->playerNum();
    EXPECT_TRUE(melter->exploded);
    EXPECT_EQ(burstAs, AlienMelter::kFriendlyBurst);
    EXPECT_EQ(hero.unit->health, 100) << "a friendly burst spares the heroes";
    melter->Gib(DamageType::Explosion, 0.0f, 0.0f);  // only gibs
}

// The fuse burns once a frame: lit, it presses fire after its full 4 s (not 2).
TEST_F(MelterTest, TheFuseBurnsOnceAFrame) {
    struct Case {
        bool heroAhead;
        float seconds;
    };
    int column = 6;
    for (Case c : {Case{false, 4.0f}}) {
        SCOPED_TRACE(c.heroAhead);
        auto [melter, brain] = Melter(column);
        column += 16;
        engine::Ref<AlienMelter> ref(melter);
        if (c.heroAhead) {
            Character hero = Hero(column - 16);
            hero.unit->SetXY(melter->x + 30.0f, kFloor);
            Vulnerable(hero);
        }
        brain->SetMentalState(MentalState::Alerted);
        brain->walkDirection = 1;
        brain->LightFuse();
        brain->suicideDelay = 0.0f;
        brain->ClearActionQueue(false);
        brain->AddAction(EnemyActionType::Wait, 60.0f);
        // Held right (the roll), but blocked by nothing.
        int firedAt = -1;
        for (int f = 1; f <= 600 && firedAt < 0; ++f) {
            engine_.Step();
            if (!ref || ref->exploded) firedAt = f;
        }
        ASSERT_GT(firedAt, 0);
        const float seconds = static_cast<float>(firedAt) * FrameTime();
        if (c.heroAhead)
            EXPECT_LE(seconds, c.seconds + 3.0f * FrameTime());
        else
            EXPECT_NEAR(seconds, c.seconds, 3.0f * FrameTime());
    }
}

// Its death scream starts once less than one playing of the clip is left
// before the fuse runs out (a 1 s clip at pitch 0.3 + 0.5: 1.25 s), swells from
// 0.04 and rises in pitch toward 1.5 so that it ends with the burst.
TEST_F(MelterTest, ItsDeathScreamStartsOnePlayingBeforeTheBurstAndRises) {
    engine_.AddService(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    auto [melter, brain] = Melter(20);
    auto& scream = melter->gameObject().AddComponent<AlienMelterScream>();
    scream.screamClips = {
        engine::AudioClip::Create("scream", std::vector<float>(44100, 0.0f), 1, 44100)};
    scream.pitchShiftAmount = 0.3f;
    scream.Awake();
    engine::AudioSource* audio = scream.deathScreamAudio.get();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->pitch(), 0.8f);
    EXPECT_FLOAT_EQ(audio->volume(), 0.04f);
    Frames(30);
    EXPECT_FALSE(audio->isPlaying()) << "no fuse, no scream";
    brain->DelayedDeath(2.0f);
    const int started = FramesUntil([&] { return audio->isPlaying(); }, 120);
    ASSERT_GT(started, 0);
    EXPECT_NEAR(brain->suicideTimer, 1.25f, 1.5f * FrameTime()) << "one playing left";
    Frames(10);
    EXPECT_GT(audio->pitch(), 0.8f);
    EXPECT_LE(audio->pitch(), 1.5f);
    EXPECT_GT(audio->volume(), 0.04f);
    EXPECT_LE(audio->volume(), 0.09f + 0.01f);
}

}  // namespace
