// The sound player: its bank of 64 one-shot sources, its own fall-off and pan,
// the limit of one two-dimensional sound a frame, pitch, lifetimes and the sudden
// low-pass; the music's layers, boss tracks, pulses, stings and ambience; the
// announcer's lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../menus/screen_fixture.hpp"
#include "effects/sound/announcer.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sound/sound_holders.hpp"
#include "effects_fixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "feedback/sound_feedback.hpp"
#include "flow/game_flow.hpp"
#include "menus/options_access.hpp"
#include "menus/options_menus.hpp"
#include "persistence/player_options.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"

namespace {

// A quiet tone of `seconds` at 8000 Hz.
AudioClipRef Clip(const std::string& name, float seconds) {
    // The length is the seconds times 8000, cut to a whole number: 0.5 s gives 4000 samples. The
    // lifetimes checked below follow from this, since one mono sample at 8000 Hz lasts 1/8000 s.
    std::vector<float> samples(static_cast<std::size_t>(seconds * 8000.0f), 0.1f);
    return engine::AudioClip::Create(name, std::move(samples), 1, 8000);
}

// Base fixture for the sound tests: a level with its sound player, and a half-second clip to play.
// Music and Announcing build on it, and both call this SetUp before they touch sound_.
class SoundPlayer : public effects_test::EffectsFixture {
  protected:
    Sound* sound_ = nullptr;
    AudioClipRef blip_ = Clip("blip", 0.5f);
    void SetUp() override {
        // Tests below change these two options, and the options object is reached through
        // Instance() and not owned by the fixture. Setting them here lets each test start from
        // full music volume and an announcer that speaks.
        PlayerOptions::Instance().musicVolume = 1.0f;
        PlayerOptions::Instance().suppressAnnouncer = false;
        MakeLevel();
        // MakeLevel has to come first: the player is fetched from the level just made. A failed
        // check here leaves sound_ null for the test.
        sound_ = Sound::GetInstance();
        ASSERT_NE(sound_, nullptr);
    }
    // The camera stands at (160, 100, -10); the sound player with it.
    engine::Vector3 FromCamera(float dx, float dy) const { return {160 + dx, 100 + dy, -10}; }
};

TEST_F(SoundPlayer, SixtyFourSourcesAtOnceAndTheNextIsDroppedUnlessNeverPooled) {
    // Starting from a full bank matters: the loop below takes exactly OneShotPoolSize sources and
    // must end at zero.
    EXPECT_EQ(sound_->BankCount(), Sound::OneShotPoolSize);
    for (int i = 0; i < Sound::OneShotPoolSize; ++i)
        ASSERT_NE(sound_->PlaySoundEffectAt(blip_, 1, FromCamera(0, 0)), nullptr) << i;
    EXPECT_EQ(sound_->BankCount(), 0);
    EXPECT_EQ(sound_->PlaySoundEffectAt(blip_, 1, FromCamera(0, 0)), nullptr);
    // The bank is empty, so a source returned here cannot have come from it. The last flag is what
    // sets this call apart from the refused one above.
    engine::AudioSource* own =
        sound_->PlaySoundEffectAt(blip_, 1, FromCamera(0, 0), 1, true, false, true);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isPlaying());
    // 40 frames are 0.67 s, longer than the 0.5 s clip. The count must then be the pool size and
    // not one more, so the extra source is not added to the bank when it ends.
    Frames(40);  // the clip's half second and its tail
    EXPECT_EQ(sound_->BankCount(), Sound::OneShotPoolSize);
}

// Volume is full up to 64 units, then falls in a straight line over the next 286, down to a floor
// of a tenth. At -207 that is (207 - 64) / 286 = 0.5, so 0.8 becomes 0.4; at 350 the line reaches
// zero and the floor gives 0.08. Pan is already hard over at 64 units and takes its sign from dx.
// Distance straight up lowers the volume but leaves the pan at 0.
TEST_F(SoundPlayer, PositionedSoundsFallOffAndPanFromTheCamera) {
    struct Case {
        float dx, dy;
        float volume, pan;
    } cases[] = {
        {0, 0, 0.8f, 0},
        {64, 0, 0.8f, 1},
        {-207, 0, 0.4f, -1},
        {350, 0, 0.08f, 1},
        {900, 0, 0.08f, 1},
        {100, 0, 0.8f * (1 - 36.0f / 286), 1},
        {0, 100, 0.8f * (1 - 36.0f / 286), 0},
    };
    // The seven sounds overlap, which is well within the 64 sources of the bank, so no case can be
    // refused for want of one.
    for (const Case& c : cases) {
        engine::AudioSource* s = sound_->PlaySoundEffectAt(blip_, 0.8f, FromCamera(c.dx, c.dy));
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->volume(), c.volume, 1e-4f) << c.dx << "," << c.dy;
        EXPECT_NEAR(s->panStereo(), c.pan, 1e-4f) << c.dx << "," << c.dy;
    }
}

TEST_F(SoundPlayer, OneTwoDimensionalSoundAFrameWhilePositionedOnesStillPlay) {
    // The checks count sources taken from the bank, because a refused sound shows itself by
    // leaving the count unchanged.
    const int bank = sound_->BankCount();
    sound_->PlaySoundEffect(blip_, 1);
    EXPECT_EQ(sound_->BankCount(), bank - 1);
    sound_->PlaySoundEffect(blip_, 1);  // refused this frame
    // Passing a ClipArray picks the overload that shares the limit of one a frame; the single-clip
    // overload further down does not share it.
    sound_->PlaySoundEffectSpecial(ClipArray{blip_}, 1);
    EXPECT_EQ(sound_->BankCount(), bank - 1);
    EXPECT_NE(sound_->PlaySoundEffectAt(blip_, 1, FromCamera(10, 0)), nullptr);
    sound_->PlaySoundEffectSpecial(blip_, 1);  // not limited
    // Three sources are out: the first flat sound, the positioned one and the single-clip special.
    EXPECT_EQ(sound_->BankCount(), bank - 3);
    Frames(1);
    // A new frame lifts the limit. One frame is far shorter than the half-second clips, so the
    // three earlier sources are still out and this makes four.
    sound_->PlaySoundEffect(blip_, 1);
    EXPECT_EQ(sound_->BankCount(), bank - 4);
}

TEST_F(SoundPlayer, SlowMotionBendsPitchAndLifetimesFollowIt) {
    // At a current pitch of 0.4 a positioned effect plays at 0.5, while the announcer bends less:
    // (1 + 0.4) / 2 = 0.7.
    sound_->currentPitch = 0.4f;
    EXPECT_FLOAT_EQ(sound_->PlaySoundEffectAt(blip_, 1, FromCamera(0, 0))->pitch(), 0.5f);
    EXPECT_FLOAT_EQ(sound_->PlayAnnouncer(blip_, 1, 1, 0)->pitch(), 0.7f);

    // A 2 s clip at pitch 0.5 keeps its source 4.01 s.
    sound_->currentPitch = 1.0f;
    // At pitch 0.5 the half-second blip lasts a full second, about 61 frames. Were it still out
    // when the bank is counted, its return would upset the comparison below.
    Frames(70);  // the blip above is back
    const int bank = sound_->BankCount();
    sound_->PlaySoundEffectAt(Clip("long", 2), 1, FromCamera(0, 0), 0.5f);
    // 240 frames are 4.00 s, just short of the 4.01 s lifetime; two more make 4.03 s, just past
    // it.
    Frames(240);
    EXPECT_EQ(sound_->BankCount(), bank - 1);
    Frames(2);
    EXPECT_EQ(sound_->BankCount(), bank);
    // An announcer line of 2 s goes 3.1 s after it starts, with its own object.
    engine::Ref<engine::GameObject> line(
        &sound_->PlayAnnouncer(Clip("line", 2), 1, 1, 0)->gameObject());
    // 3.1 s are 186 frames, so the reference is tested at 184 and again at 188. It turns false
    // once the line's object is destroyed.
    Frames(184);
    EXPECT_TRUE(line);
    Frames(4);
    EXPECT_FALSE(line);

    // SetPitch glides at 0.5 a second; the music follows halfway.
    Sound::SetPitch(0.5f);
    // From 1.0 to 0.5 at 0.5 a second takes 60 frames. After 59 the pitch is still about 0.508;
    // after 61 it must rest exactly on the target and not run past it.
    Frames(59);
    EXPECT_GT(sound_->currentPitch, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(sound_->currentPitch, 0.5f);
    // Halfway means the middle between normal pitch and the current one: (1 + 0.5) / 2 = 0.75.
    EXPECT_FLOAT_EQ(sound_->music->pitch(), 0.75f);
    EXPECT_FLOAT_EQ(sound_->lowIntensityMusic->pitch(), 0.75f);
}

TEST_F(SoundPlayer, ANearbyBlastMufflesEverythingAtOnceThenOpensAgain) {
    engine::AudioLowPassFilter& filter = *sound_->audioLowPass;
    // A full blast takes 99% off the open cutoff of 12500: 12500 - 12375 = 125. The filter is
    // checked with no frame in between, so the drop must happen inside the call.
    Sound::SuddenLowPass(1.0f, FromCamera(100, 100));
    EXPECT_TRUE(filter.enabled());
    EXPECT_FLOAT_EQ(filter.cutoffFrequency(), 125.0f);
    Sound::SuddenLowPass(1.0f, FromCamera(0, 0));  // ignored while fading
    EXPECT_FLOAT_EQ(sound_->lowPassFreqCurrent, 125.0f);
    Frames(10);
    EXPECT_GT(filter.cutoffFrequency(), 2000.0f);
    // The fade has to be over before the far blast below, as a blast that comes during a fade is
    // ignored.
    Frames(120);
    EXPECT_FALSE(filter.enabled());
    // Far off, the loss is smaller: 300 units out on x is 0.3 of the blast.
    Sound::SuddenLowPass(1.0f, FromCamera(300, 0));
    // 0.3 x 12500 x 0.99 = 3712.5, which leaves a cutoff of 8787.5.
    EXPECT_NEAR(filter.cutoffFrequency(), 12500.0f - 0.3f * 12500.0f * 0.99f, 0.5f);
}

TEST_F(SoundPlayer, LoadingTheNextSceneSwitchesTheMuffleOff) {
    engine::AudioLowPassFilter& filter = *sound_->audioLowPass;
    Sound::SuddenLowPass(1.0f, FromCamera(0, 0));
    // Without this check the test would also pass if the blast had not switched the filter on at
    // all.
    ASSERT_TRUE(filter.enabled());
    // Even a load that finds no scene to open has switched it off first.
    GameFlow::LoadLevel("NoSuchScene");
    EXPECT_FALSE(filter.enabled());
}

// The tubes' looper: a carrier's step plays a clip of the tube set (the city
// set for a city mouth's) at 0.6 and a pitch of 0.6 to 0.8, at most three at
// once; a step while three play is dropped.
TEST_F(SoundPlayer, TubeStepsSquelchThreeAtATimeFromTheirOwnSet) {
    SoundLooper* looper = SoundLooper::instance();
    ASSERT_NE(looper, nullptr) << "the level has the tubes' looper";
    // The name prefixes "tube " and "city " are how the checks below tell which set a playing clip
    // came from.
    looper->clips = {Clip("tube a", 0.3f), Clip("tube b", 0.3f), Clip("tube c", 0.3f)};
    looper->cityAssMouthClips = {Clip("city a", 0.3f), Clip("city b", 0.3f), Clip("city c", 0.3f)};
    // Returns the names of the clips playing now and, on the way, checks volume, pitch range and
    // looping of each source. Slots may be empty, so each is tested before use.
    auto playing = [&] {
        std::vector<std::string> names;
        for (auto& src : looper->audioSources)
            if (src && src->isPlaying()) {
                names.push_back(src->clip()->name());
                EXPECT_FLOAT_EQ(src->volume(), 0.6f);
                EXPECT_GE(src->pitch(), 0.6f);
                EXPECT_LE(src->pitch(), 0.8f);
                EXPECT_FALSE(src->loop());
            }
        return names;
    };
    for (int i = 0; i < 4; ++i) SoundFeedback::Get().TubeStepSound(false);
    const auto tube = playing();
    ASSERT_EQ(tube.size(), 3u) << "three at once, the fourth dropped";
    // rfind with a start of 0 can match just at the beginning, so this is a prefix test.
    for (const std::string& n : tube) EXPECT_EQ(n.rfind("tube ", 0), 0u) << n;
    // The slowest clip lasts 0.3 / 0.6 = 0.5 s, or 30 frames. All three slots must be free again
    // before the city step, or it would be dropped.
    Frames(60);  // a clip's 0.3 s at the lowest pitch, and more
    EXPECT_TRUE(playing().empty());
    SoundFeedback::Get().TubeStepSound(true);
    const auto city = playing();
    ASSERT_EQ(city.size(), 1u);
    EXPECT_EQ(city[0].rfind("city ", 0), 0u) << city[0];
}

// Adds a clip for each music slot used below, so that comparing clips tells which track was
// chosen.
class Music : public SoundPlayer {
  protected:
    // Distinct clips for the layer pairs, the boss tracks and the stings.
    void SetUp() override {
        // The base SetUp fills sound_, which is dereferenced on the next line.
        SoundPlayer::SetUp();
        Sound& s = *sound_;
        int n = 0;
        for (AudioClipRef* c :
             {&s.lowOriginalMusicClip, &s.highOriginalMusicClip, &s.lowFactoryClip,
              &s.highFactoryClip, &s.lowAlienClip, &s.highAlienClip, &s.lowJungleBlueSkyClip,
              &s.highJungleBlueSkyClip, &s.bossFightClipJungle, &s.bossFightClipForest,
              &s.bossVictoryClipForest, &s.victorySting, &s.bossPulseMammoth, &s.starSpangledBanner,
              &s.deathClip})
            *c = Clip("music " + std::to_string(n++), 4);
        // The jungle victory shares the general sting on purpose of the setup, so the forest clip
        // is the one that can show a boss-specific choice.
        s.bossVictoryClipJungle = s.victorySting;
    }
    // Theme, music type and the length of the loud opening are all set before PlayMusic, which
    // picks the pair to play from them.
    void Play(LevelTheme theme, MusicType type = MusicType::Default) {
        Map::GetMapData()->theme = theme;
        Map::GetMapData()->musicType = type;
        sound_->highIntensityTime = 1.2f;
        sound_->PlayMusic();
    }
};

TEST_F(Music, ALevelPlaysItsThemesPairLoudFirstThenCalm) {
    // The forest theme uses the factory pair. Asking for the jungle straight after also shows that
    // a new theme replaces clips already playing.
    Play(LevelTheme::Forest);
    EXPECT_EQ(sound_->lowIntensityMusic->clip(), sound_->lowFactoryClip);
    Play(LevelTheme::Jungle);
    EXPECT_EQ(sound_->lowIntensityMusic->clip(), sound_->lowOriginalMusicClip);
    EXPECT_EQ(sound_->highIntensityMusic->clip(), sound_->highOriginalMusicClip);
    EXPECT_TRUE(sound_->highIntensityMusic->isPlaying());
    // One second in, still inside the 1.2 s opening.
    Frames(60);
    EXPECT_TRUE(sound_->highIntensityMusic->isPlaying());
    Frames(60 * 8);  // past the 1.2 s opening: calm
    EXPECT_NEAR(sound_->lowIntensityMusic->volume(), 0.5f, 0.01f);
    // The loud layer is stopped once it has faded, not left running silently, so it has to be
    // started again when a fight begins.
    EXPECT_FALSE(sound_->highIntensityMusic->isPlaying());
    Play(LevelTheme::Jungle, MusicType::Alien);
    Frames(60 * 8);
    EXPECT_NEAR(sound_->lowIntensityMusic->volume(), 0.625f, 0.01f);
}

TEST_F(Music, KillsRaiseTheFightingLayerInStepWithTheCalmOne) {
    Play(LevelTheme::Jungle);
    Frames(60 * 8);
    ASSERT_FALSE(sound_->highIntensityMusic->isPlaying());
    // The calm layer's position is taken just before the kills. The loud layer has to join there
    // and not at its own beginning; the 0.05 s of tolerance covers the one frame stepped in
    // between.
    const float calmAt = sound_->lowIntensityMusic->time();
    StatisticsController::AddMusicIntensity(1.0f);
    Frames(1);
    EXPECT_TRUE(sound_->highIntensityMusic->isPlaying());
    EXPECT_NEAR(sound_->highIntensityMusic->time(), calmAt, 0.05f);
    // One second of crossfade: the loud layer climbs past 0.5 while the calm one drops from 0.5 to
    // below 0.2.
    Frames(60);
    EXPECT_GT(sound_->highIntensityMusic->volume(), 0.5f);
    EXPECT_LT(sound_->lowIntensityMusic->volume(), 0.2f);
}

TEST_F(Music, AnotherBossTrackReplacesTheOneThatPlaysButTheSameDoesNotRestart) {
    sound_->PlayBossFightMusic(BossMusicType::Jungle);
    EXPECT_EQ(sound_->music->clip(), sound_->bossFightClipJungle);
    // Half a second of play moves the track off its start, so a restart would show as a jump back
    // to 0.
    Frames(30);
    const float at = sound_->music->time();
    sound_->PlayBossFightMusic(BossMusicType::Jungle);
    EXPECT_NEAR(sound_->music->time(), at, 1e-3f);
    sound_->PlayBossFightMusic(BossMusicType::Forest);
    EXPECT_EQ(sound_->music->clip(), sound_->bossFightClipForest);
    EXPECT_TRUE(sound_->music->isPlaying());
    // Won after the forest boss: its own sting, at 1.1 × the option.
    PlayerOptions::Instance().musicVolume = 0.5f;
    Sound::PlayVictorySting();
    EXPECT_EQ(sound_->music->clip(), sound_->bossVictoryClipForest);
    EXPECT_FLOAT_EQ(sound_->music->volume(), 0.55f);
}

// The world's word for the death music (a won deathmatch) plays the death clip
// once on the music at the music's volume, and nothing at a volume of 0.01 or
// below.
TEST_F(Music, TheDeathMusicPlaysItsClipOnceAtTheMusicVolumeAboveAHundredth) {
    PlayerOptions::Instance().musicVolume = 0.6f;
    SoundFeedback::Get().DeathMusic();
    EXPECT_EQ(sound_->music->clip(), sound_->deathClip);
    EXPECT_TRUE(sound_->music->isPlaying());
    EXPECT_FALSE(sound_->music->loop());
    EXPECT_FLOAT_EQ(sound_->music->volume(), 0.6f);

    sound_->music->Stop();
    // Another clip is put in as a marker. If the death music were started at this volume, the clip
    // would have changed.
    sound_->music->SetClip(sound_->victorySting);
    PlayerOptions::Instance().musicVolume = 0.01f;
    SoundFeedback::Get().DeathMusic();
    EXPECT_EQ(sound_->music->clip(), sound_->victorySting);
    EXPECT_FALSE(sound_->music->isPlaying());
}

TEST_F(Music, PulsesSettleAtTheirShareAndADuckCapsTheRiseOnce) {
    PlayerOptions::Instance().musicVolume = 0.8f;
    sound_->PlayBossPulse(BossPulseType::Tank, false);
    // The pulse starts at 0.6 of the option, 0.48, and then rises to 0.66 of it, 0.528.
    EXPECT_FLOAT_EQ(sound_->music->volume(), 0.8f * 0.6f);
    Frames(120);
    EXPECT_NEAR(sound_->music->volume(), 0.8f * 0.66f, 1e-4f);
    const float at = sound_->music->time();
    sound_->PlayBossPulse(BossPulseType::Tank, false);  // the same: no restart
    EXPECT_NEAR(sound_->music->time(), at, 1e-3f);
    // Ducked to half under an override of 0.5: it settles at 0.66 × 0.5 × 0.5 of
    // the option and stays there.
    sound_->overrideVolumeLevel = 0.5f;
    sound_->StartDippingMusicVolume(0.5f);
    // Starting from silence makes the volume climb to its cap: 0.8 x 0.66 x 0.5 x 0.5 = 0.132. The
    // second wait shows that it does not creep on above that.
    sound_->music->SetVolume(0.0f);
    Frames(120);
    EXPECT_NEAR(sound_->music->volume(), 0.8f * 0.66f * 0.5f * 0.5f, 1e-4f);
    Frames(60);
    EXPECT_NEAR(sound_->music->volume(), 0.8f * 0.66f * 0.5f * 0.5f, 1e-4f);
}

TEST_F(Music, RainAmbienceGivesWayToTheThemesOwnLoop) {
    auto& rain = engine_.CreateObject("rain").AddComponent<SoundHolderAmbient>();
    auto& jungle = engine_.CreateObject("jungle").AddComponent<SoundHolderAmbient>();
    rain.background = {Clip("rain", 2)};
    jungle.background = {Clip("jungle", 2)};
    sound_->soundholderAmbientRainy = &rain;
    sound_->soundholderAmbientJungle = &jungle;
    // The theme decides which loop takes over when the rain stops, so it is set before the
    // ambience is switched.
    Map::GetMapData()->theme = LevelTheme::Jungle;
    sound_->SwitchAmbienceTo(AmbienceType::Rain);
    Frames(60 * 6);
    EXPECT_EQ(sound_->ambientBackground->clip(), rain.background[0]);
    EXPECT_NEAR(sound_->ambientBackground->volume(), sound_->ambienceVolume, 1e-4f);
    sound_->StopRainAmbience();
    // The clip changes at once, inside the call; just the volume takes time.
    EXPECT_EQ(sound_->ambientBackground->clip(), jungle.background[0]);
    EXPECT_FLOAT_EQ(sound_->ambientBackground->volume(), 0.0f);  // fades in from silence
    Frames(60);
    EXPECT_NEAR(sound_->ambientBackground->volume(), 0.15f, 0.01f);
}

TEST_F(Music, ASceneThatFadesTheMusicOnStartSilencesTheCalmLayer) {
    Play(LevelTheme::Jungle);
    Frames(60 * 8);
    ASSERT_NEAR(sound_->lowIntensityMusic->volume(), 0.5f, 0.01f);
    engine_.CreateObject("fade on start").AddComponent<FadeMusicOnStart>();
    Frames(60 * 8);
    // The layer's own volume need only be close to zero, while the intensity volume below must be
    // exactly zero.
    EXPECT_LT(sound_->lowIntensityMusic->volume(), 0.02f);
    EXPECT_FLOAT_EQ(sound_->currentIntensityMusicVolume, 0.0f);
}

// Gives the announcer short clips that can be told apart. Most sets hold a single clip, so
// whichever way a line is picked from them the result is known.
class Announcing : public SoundPlayer {
  protected:
    SoundHolderAnnouncer* holder_ = nullptr;
    // A copy of the go lines that keeps its order, so a clip's index can still be looked up here
    // whatever is done to the holder's own list.
    std::vector<AudioClipRef> go_;
    void SetUp() override {
        SoundPlayer::SetUp();
        holder_ = Announcer::instance()->soundHolder.get();
        ASSERT_NE(holder_, nullptr);
        for (int i = 0; i < 5; ++i) go_.push_back(Clip("go " + std::to_string(i), 0.3f));
        holder_->go = go_;
        holder_->satanLaugh = {Clip("laugh", 0.3f)};
        holder_->start3 = {Clip("three", 0.3f)};
        holder_->Wendrik = {Clip("wendrik", 0.3f)};
        holder_->explosionBig = {Clip("boom", 0.3f)};
    }
    // The clips of the announcer lines playing now.
    std::vector<AudioClipRef> Lines() const {
        std::vector<AudioClipRef> out;
        // Lines are recognised by the name of their object, which keeps the music and ambience
        // sources out of the result. The blast before a hero's name is counted too.
        for (auto* s : engine_.FindObjectsOfType<engine::AudioSource>())
            if (s->isPlaying() && s->gameObject().name() == "One shot audio")
                out.push_back(s->clip());
        return out;
    }
};

TEST_F(Announcing, GoLinesFollowTheFailuresOfTheLevel) {
    struct Case {
        int failures;
        std::vector<int> allowed;
        const char* text;
    } cases[] = {{0, {0}, "GO!"}, {2, {3, 4}, "GO GO GO!"}};
    for (const Case& c : cases) {
        GameModeController::SetCampaignLevelFailCount(c.failures);
        // Where two clips are allowed a single call shows one of them, so each case is repeated
        // six times.
        for (int k = 0; k < 6; ++k) {
            Frames(60);  // earlier lines end
            Announcer::AnnounceGo(1, 1, 0);
            Frames(1);
            const auto lines = Lines();
            ASSERT_EQ(lines.size(), 1u) << c.failures;
            // A clip that is not among the go lines gives index 5, which no case allows, so it
            // fails the check as well.
            const auto at = std::find(go_.begin(), go_.end(), lines[0]) - go_.begin();
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), at), c.allowed.end())
                << c.failures << " played " << at;
            EXPECT_EQ(Announcer::currentAnouncement(), c.text);
        }
    }
    // The failure count is set through a static call and not through the fixture, so it is put
    // back to 0 for the tests that follow.
    GameModeController::SetCampaignLevelFailCount(0);
}

TEST_F(Announcing, MutedAnnouncerStillLaughsAndShortTemplatesPlayNothing) {
    PlayerOptions::Instance().suppressAnnouncer = true;
    Announcer::AnnounceGo(1, 1, 0);
    Announcer::Announce3(1, 1);
    Announcer::SatanLaugh(1, 1, 0);
    Frames(1);
    // Comparing the whole list proves both halves: the laugh plays, and the go and count-down
    // lines do not.
    EXPECT_EQ(Lines(), std::vector<AudioClipRef>{holder_->satanLaugh[0]});
    PlayerOptions::Instance().suppressAnnouncer = false;

    // Arrays left empty or short in a template: nothing plays, nothing breaks.
    holder_->go.resize(1);
    holder_->start2.clear();
    holder_->goDesperate.clear();
    GameModeController::SetCampaignLevelFailCount(7);
    // Lets the laugh end; otherwise the check for an empty list would find it still playing.
    Frames(60);
    Announcer::Announce2(1, 1);
    Announcer::AnnounceGo(1, 1, 0);
    Announcer::AnnounceFailure(1, 1);
    GameModeController::SetCampaignLevelFailCount(2);
    // Two failures ask for clip 3 or 4, as in the go-line test, but the list now holds just clip
    // 0.
    Announcer::AnnounceGo(1, 1, 0);
    Frames(1);
    EXPECT_TRUE(Lines().empty());
    GameModeController::SetCampaignLevelFailCount(0);
}

TEST_F(Announcing, RecentAnnouncementsAndHeroNames) {
    // A count-down line goes through PlayClips, which does not count as recent.
    Announcer::Announce3(1, 1);
    EXPECT_FALSE(Announcer::HadRecentAnnouncement());
    Announcer::PlayClip(holder_->start3[0], 1, 1, 0);
    EXPECT_TRUE(Announcer::HadRecentAnnouncement());
    // 40 frames are 0.67 s and 43 are 0.72 s, so an announcement stops being recent somewhere
    // between the two.
    Frames(40);
    EXPECT_TRUE(Announcer::HadRecentAnnouncement());
    Frames(3);
    EXPECT_FALSE(Announcer::HadRecentAnnouncement());
    Frames(60);
    EXPECT_FALSE(Announcer::PlayHeroName(HeroType::Quistel, 1, true));
    // 12 frames are 0.2 s: past the 0.15 s at which a name would follow, yet within the 0.3 s
    // blast. Finding the blast alone therefore shows that no name was played.
    Frames(12);
    EXPECT_EQ(Lines(), std::vector<AudioClipRef>{holder_->explosionBig[0]});
    Frames(60);
    EXPECT_TRUE(Announcer::PlayHeroName(HeroType::Tarkavi, 1, false));
    Frames(12);  // the name follows the blast by 0.15 s
    const auto lines = Lines();
    // The blast is still sounding at this point, so the name is searched for in the list instead
    // of being compared with all of it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), holder_->Wendrik[0]), lines.end());
}

TEST_F(Announcing, EveryStepOfTheCameraShakeThatReachesTheTopIsCheered) {
    const AudioClipRef rightOn = Clip("right on", 0.3f);
    holder_->rightOn = {rightOn};
    auto& options = MakeScreen<OptionsMenu>(engine_, {{"CAMERA SHAKE", "", ""}});
    // A step is 0.25, so from 4.5 the first press gives 4.75 and the second reaches the top at
    // 5.0.
    OptionsAccess::SetCameraShake(4.5f);
    options.IncreaseCameraShake();
    Frames(2);
    EXPECT_TRUE(Lines().empty()) << "4.75 is not the top";
    options.IncreaseCameraShake();
    Frames(2);
    EXPECT_EQ(Lines(), std::vector<AudioClipRef>{rightOn});
    Frames(40);
    // The earlier cheer must be over, or it could be mistaken for the one expected from the next
    // press.
    ASSERT_TRUE(Lines().empty());
    options.IncreaseCameraShake();
    Frames(2);
    // The value stays at 5.0 when pressed at the top, so the cheer depends on where the step ends
    // and not on whether the value changed.
    EXPECT_EQ(OptionsAccess::CameraShake(), 5.0f);
    EXPECT_EQ(Lines(), std::vector<AudioClipRef>{rightOn}) << "a step pressed at the top";
}

}  // namespace
