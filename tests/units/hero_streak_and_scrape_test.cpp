// A running hero leaves a speed streak (grown while it runs faster than half its
// running speed, shrunk away once it is slower, and drawn by the effects), and a
// hero sliding down a wall plays its scrape loop, silent while it holds on and
// rising as it slides, stopped as it lets go.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../effects/effects_fixture.hpp"
#include "../support/heard_sounds.hpp"
#include "character_fixture.hpp"
#include "effects/trails/projectile_trail.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "feedback/effect_feedback.hpp"

namespace {
using namespace units_test;

// ---- the streak's rule, against a sink that notes what it is told ----

class Streak : public engine::Behaviour {
    KAVOX_COMPONENT(Streak, engine::Behaviour)
};
KAVOX_REGISTER(Streak) {}

// Stands in for the level's effects and logs what the hero's trail code asks of them. It hands
// back a bare child behaviour, so the hero has a streak to hold and turn though nothing is drawn.
class StreakEye : public EffectFeedback {
  public:
    engine::Behaviour* made = nullptr;
    std::vector<bool> shown;
    std::vector<float> lengths;
    engine::Behaviour* HeroTrailMade(engine::Transform& hero) override {
        made = &hero.gameObject().CreateChild("streak").AddComponent<Streak>();
        return made;
    }
    void HeroTrailShown(engine::Behaviour&, bool on) override { shown.push_back(on); }
    void HeroTrailLength(engine::Behaviour&, float seconds) override { lengths.push_back(seconds); }
    // Empties the two logs but keeps `made`, since the hero goes on using the same streak between
    // the steps of a test.
    void Clear() {
        shown.clear();
        lengths.clear();
    }
};

class HeroStreak : public CharacterTest {
  protected:
    StreakEye eye;
    void SetUp() override { EffectFeedback::Install(&eye); }
    // The sink is a member of the fixture, so it has to be taken out here, before the fixture and
    // the sink with it are destroyed.
    void TearDown() override { EffectFeedback::Install(nullptr); }
};

TEST_F(HeroStreak, GrowsWhileFasterThanHalfTheRunningSpeedAndShrinksAwayOnceSlower) {
    FlatLevel(20, 8);
    auto ch = MakeHero(engine_, 100.0f, kFloor);
    Frames(1);
    ASSERT_NE(eye.made, nullptr) << "a hero gets its streak at its first frame";
    ASSERT_EQ(ch.unit->heroTrail.get(), eye.made);
    TestMarvadiAnim& u = *ch.unit;
    u.SetEnabled(false);  // the rule alone, with the speeds and frame time set here
    u.t = 1.0f / 128.0f;  // 8 t = 0.0625
    ASSERT_FLOAT_EQ(u.speed, 110.0f);

    // 50 + 10 of blast is faster than 55.
    u.xI = 50.0f;
    u.xIBlast = 10.0f;
    u.yI = 3.0f;
    const engine::Quaternion tilted = engine::Quaternion::Euler(0.0f, 0.0f, 30.0f);
    // Tilted by hand so that a kept rotation can be told from a reset one: z is about 0.26 at 30
    // degrees and 0 when straight. Between the two checks only yI changes, from 3 to 0.
    eye.made->transform().SetRotation(tilted);
    for (int i = 0; i < 7; ++i) u.RunTrail();
    EXPECT_EQ(eye.shown, std::vector<bool>{true}) << "switched on once";
    // The first call shows the streak at 0.1, and each later one adds 0.0625 up to a cap of 0.4.
    // The sixth would reach 0.4125 and is cut to 0.4, and the seventh stays there.
    const std::vector<float> grown = {0.1f, 0.1625f, 0.225f, 0.2875f, 0.35f, 0.4f, 0.4f};
    ASSERT_EQ(eye.lengths.size(), grown.size());
    for (std::size_t i = 0; i < grown.size(); ++i) EXPECT_NEAR(eye.lengths[i], grown[i], 1e-5f);
    EXPECT_NEAR(eye.made->transform().rotation().z, tilted.z, 1e-5f) << "kept while rising";
    u.yI = 0.0f;
    u.RunTrail();
    EXPECT_NEAR(eye.made->transform().rotation().z, 0.0f, 1e-6f) << "straight on the flat";
    EXPECT_NEAR(eye.made->transform().rotation().w, 1.0f, 1e-6f);

    // -60 with 10 of blast is 50 fast, no more than half of 110: it shrinks by
    // t a frame, and goes off on the frame that finds nothing left.
    eye.Clear();
    u.xI = -60.0f;
    // What is left is tested before t is taken off. After 51 calls about 0.0016 remains, so the
    // 52nd still shrinks it and reports a length just below zero, -0.00625. The 53rd finds nothing
    // left and switches the streak off.
    for (int i = 0; i < 52; ++i) u.RunTrail();
    EXPECT_TRUE(eye.shown.empty()) << "0.4 - 51/128 is still more than nothing";
    EXPECT_NEAR(eye.lengths.back(), 0.4f - 52.0f / 128.0f, 1e-5f);
    u.RunTrail();
    EXPECT_EQ(eye.shown, std::vector<bool>{false});
    eye.Clear();
    u.RunTrail();
    EXPECT_TRUE(eye.shown.empty());
    EXPECT_TRUE(eye.lengths.empty()) << "an unshown streak is left alone";

    // Fast again, it comes back at its shortest; a dead hero has none, however fast.
    u.xI = 120.0f;
    // With the blast of 10 still set the speed is 130. The length starts over at 0.1 and does not
    // carry on from the small negative value it ended with.
    u.RunTrail();
    EXPECT_EQ(eye.shown, std::vector<bool>{true});
    EXPECT_NEAR(eye.lengths.back(), 0.1f, 1e-6f);
    eye.Clear();
    u.health = 0;
    u.RunTrail();
    // The second call shows that a dead hero's streak is switched off once and not again on each
    // frame.
    u.RunTrail();
    EXPECT_EQ(eye.shown, std::vector<bool>{false});
    EXPECT_TRUE(eye.lengths.empty());
}

// The soldier is of the same class as the heroes here, so it is the player number of -1 that keeps
// both the streak and the scrape's audio source from being made.
TEST_F(HeroStreak, OnlyHeroesGetOne) {
    FlatLevel(20, 8);
    auto& go = engine_.CreateObject("soldier");
    go.transform().SetPosition({100.0f, kFloor, 0.0f});
    auto& soldier = go.AddComponent<TestMarvadiAnim>();
    soldier.SetPlayerNum(-1);
    soldier.player = std::make_shared<ScriptedUnitInput>();
    Frames(2);
    EXPECT_EQ(eye.made, nullptr);
    EXPECT_EQ(soldier.wallDragAudio.get(), nullptr);
}

// ---- the streak as the level's effects draw it ----

class HeroStreakSeen : public effects_test::EffectsFixture {};

TEST_F(HeroStreakSeen, ARunningHeroIsFollowedByItsStreakWhichGoesOnceItStops) {
    MakeLevel(40, 10, 160.0f, 60.0f);
    Map::State().units.Create();
    Fill(engine_, 0, 39, 0, 0);
    auto ch = MakeHero(engine_, 100.0f, kFloor);
    Frames(2);
    // The search has to take in inactive objects, because the streak's object is switched off
    // while the hero stands.
    auto* streak = ch.unit->GetComponentInChildren<CustomLineRenderer>(true);
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(ch.unit->heroTrail.get(), streak);
    EXPECT_FALSE(streak->gameObject().activeSelf()) << "nothing shown while it stands";

    // Counts flat-coloured draws that are not sprites and have at least four vertices, enough for
    // one stretch of ribbon. It holds only while nothing else in the level is drawn that way,
    // which the 0 before the run confirms.
    const auto drawnRibbons = [&] {
        int n = 0;
        for (const auto& d :
             engine_.Service<engine::Renderer>().BackendAs<engine::NullBackend>().draws())
            if (d.shader == engine::ShaderKind::FlatColor && !d.isSprite && d.vertexCount >= 4) ++n;
        return n;
    };
    EXPECT_EQ(drawnRibbons(), 0);
    ch.input->Set(Buttons(false, true));
    Frames(40);
    ASSERT_GT(ch.unit->xI, 55.0f);
    EXPECT_TRUE(streak->gameObject().activeSelf());
    EXPECT_NEAR(streak->time, 0.4f, 1e-5f) << "grown to its longest";
    ASSERT_GE(streak->sections.size(), 2u);
    // The hero runs to the right, so the last section, the far end of the streak, must have the
    // smaller x.
    EXPECT_LT(streak->sections.back().point.x, streak->sections.front().point.x)
        << "it lies behind the hero";
    EXPECT_EQ(drawnRibbons(), 1);

    ch.input->Set(Buttons(false, false));
    int frames = 0;
    // The limit of 120 frames ends the loop if the streak never goes, and the check after it then
    // fails.
    while (streak->gameObject().activeSelf() && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(streak->gameObject().activeSelf());
    // It slows below 55 within a few frames, then 0.4 s shrinks away at a
    // sixtieth a frame.
    EXPECT_GE(frames, 24);
    // Shrinking takes 0.4 x 60 = 24 frames, which leaves up to 16 for the hero to slow down.
    EXPECT_LE(frames, 40);
    EXPECT_EQ(drawnRibbons(), 0);
}

// ---- the scrape of a hero sliding down a wall ----

// The shared ear, also noting the clips played one by one (the knife's).
class Ear : public HeardSounds {
  public:
    using HeardSounds::PlaySoundEffectAt;
    // Wraps the single clip in an array and passes it to the base's array form, so that `Count`
    // finds it. The using-declaration above is needed because an override hides the base's other
    // overloads of the same name.
    engine::AudioSource* PlaySoundEffectAt(const AudioClipRef& clip, float volume, V3 at,
                                           float pitch, bool bypassReverb, bool bypassEffects,
                                           bool neverPool, float delay) override {
        return HeardSounds::PlaySoundEffectAt(ClipArray{clip}, volume, at, pitch, bypassReverb,
                                              bypassEffects, neverPool, delay);
    }
};

class WallScrape : public CharacterTest {
  protected:
    Ear ear;
    void SetUp() override {
        engine_.AddService(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
        SoundFeedback::Install(&ear);
    }
    void TearDown() override { SoundFeedback::Install(nullptr); }
    static std::shared_ptr<engine::AudioClip> Clip(const char* name) {
        // A tenth of a second of silence (4410 samples at 44100 a second); the tests look at the
        // source's state, not at the samples.
        return engine::AudioClip::Create(name, std::vector<float>(4410, 0.0f), 1, 44100);
    }
};

TEST_F(WallScrape, TheLoopStartsAtTheClingIsHeardOnlyWhileSlidingAndStopsAtTheFloor) {
    FlatLevel(32, 16);
    // A wall in column 10, rows 1 to 10, to the right of the hero's start.
    Fill(engine_, 10, 10, 1, 10);
    auto ch = MakeHero(engine_, 120.0f, kFloor);
    auto& steps =
        ch.unit->gameObject().CreateChild("Footsteps").AddComponent<SoundHolderFootstep>();
    const auto scrape = Clip("scrape");
    steps.wallDragLoops = {scrape};
    steps.knifeWallSounds = {Clip("knife")};
    ch.unit->soundHolderFootSteps = &steps;
    Frames(1);
    engine::AudioSource* audio = ch.unit->wallDragAudio.get();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->loop());
    EXPECT_FALSE(audio->playOnAwake());
    EXPECT_FLOAT_EQ(audio->volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->minDistance(), 170.0f);
    EXPECT_FLOAT_EQ(audio->maxDistance(), 300.0f);
    EXPECT_FALSE(audio->isPlaying());

    ch.input->Set(Buttons(false, true, false));
    Frames(30);
    EXPECT_FALSE(audio->isPlaying());
    // Right stays pressed in both entries, so the hero keeps pushing towards the wall after the
    // one-frame press.
    ch.input->Queue(Buttons(false, true, true), 1);
    ch.input->Queue(Buttons(false, true, false), 1);
    bool clung = false, slid = false, stopped = false;
    float lastPitch = 0.0f, lastVolume = 0.0f;
    // Each sliding frame closes a twelfth of the gap to the target. From a pitch of 0.7 and a
    // volume of 0, the first gives 0.725 and about 0.0067.
    const float k = 5.0f / 60.0f;
    for (int i = 0; i < 90; ++i) {
        // Read before the frame is stepped, so that the frame on which the cling begins can be
        // picked out.
        const bool wasClinging = ch.unit->WallDrag();
        Frames(1);
        TestMarvadiAnim& u = *ch.unit;
        if (u.WallDrag() && !wasClinging) {
            clung = true;
            ASSERT_TRUE(audio->isPlaying());
            EXPECT_EQ(audio->clip(), scrape);
            EXPECT_EQ(ear.Count("knife"), 1) << "the knife goes into the wall with the cling";
        }
        if (!u.WallDrag()) {
            if (clung) stopped = stopped || !audio->isPlaying();
            if (clung) EXPECT_FALSE(audio->isPlaying()) << "let go on frame " << i;
            // Skips the two assignments at the end of the loop, so `lastVolume` still holds the
            // value from the last clinging frame when it is checked afterwards.
            continue;
        }
        ASSERT_TRUE(audio->isPlaying());
        // While the hero climbs or falls no faster than 20, pitch and volume sit at their starting
        // values. The next slide therefore rises from 0.7 and 0, as the stored last values expect.
        if (u.wallClimbing || u.yI > -20.0f) {
            EXPECT_FLOAT_EQ(audio->pitch(), 0.7f) << "frame " << i << " yI " << u.yI;
            EXPECT_FLOAT_EQ(audio->volume(), 0.0f) << "frame " << i;
        } else {
            slid = true;
            EXPECT_NEAR(audio->pitch(), lastPitch + (1.0f - lastPitch) * k, 1e-5f) << i;
            EXPECT_NEAR(audio->volume(), lastVolume + (0.08f - lastVolume) * k, 1e-6f) << i;
        }
        lastPitch = audio->pitch();
        lastVolume = audio->volume();
    }
    EXPECT_TRUE(clung);
    EXPECT_TRUE(slid) << "it slid down faster than 20 a second";
    // More than a quarter of the way to 0.08, which takes at least four sliding frames in a row:
    // three give about 0.018, four about 0.024.
    EXPECT_GT(lastVolume, 0.02f);
    EXPECT_TRUE(stopped);
    EXPECT_FLOAT_EQ(ch.unit->y, kFloor);
}

}  // namespace
