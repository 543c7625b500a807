// Source behaviour that does not depend on a device: playback clocks, delays,
// one-shots, doppler, priorities and running with no sound device.

#include <gtest/gtest.h>

#include <map>

#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/object/transform.hpp"

using namespace engine;

namespace {

// Records what the audio system asks of the output.
class RecordingBackend final : public AudioBackend {
  public:
    explicit RecordingBackend(int voices) : voices_(voices) {}
    std::string_view Name() const override { return "recording"; }
    // No sound is made, yet voices are still started and updated, which is what the tests read.
    bool Silent() const override { return true; }
    int MaxVoices() const override { return voices_; }
    BufferId CreateBuffer(const AudioClip&) override { return ++buffers; }
    void DestroyBuffer(BufferId) override {}
    // Ids count up from 1 and are not reused, so an entry in the maps belongs to a single voice.
    VoiceId StartVoice(BufferId, const VoiceSettings& s, double) override {
        live[++next] = s;
        return next;
    }
    // Writing to a stopped voice would put it back into live and upset the size checks, so updates
    // must end once a voice is stopped.
    void UpdateVoice(VoiceId v, const VoiceSettings& s) override { live[v] = s; }
    void SeekVoice(VoiceId, double offset) override { lastSeek = offset; }
    // Entries stay after a voice stops: the map holds the last pause state sent for any voice.
    void PauseVoice(VoiceId v, bool p) override { paused[v] = p; }
    void StopVoice(VoiceId v) override { live.erase(v); }
    void SetMasterGain(float) override {}

    std::map<VoiceId, VoiceSettings> live;
    std::map<VoiceId, bool> paused;
    BufferId buffers = 0;
    VoiceId next = 0;
    // No real offset is negative, so -1 means that no seek has come.
    double lastSeek = -1;

  private:
    int voices_;
};

// At 1000 samples a second, 0.5 s is 500 samples. The content does not matter, as these tests read
// settings and clocks.
std::shared_ptr<AudioClip> Silence(float seconds) {
    return AudioClip::Create(
        "quiet", std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f), 1, 1000);
}

// An engine with a recording output and one listener. The scope is declared after the engine, so
// it closes before the engine goes.
struct Rig {
    Engine engine;
    Engine::Scope scope{engine};
    RecordingBackend* out;
    explicit Rig(int voices = 16) {
        auto b = std::make_unique<RecordingBackend>(voices);
        // The pointer is taken before the backend is moved into the audio system, which owns it
        // from then on; it is good for as long as the engine is.
        out = b.get();
        engine.AddService(std::make_unique<AudioSystem>(std::move(b)));
        engine.CreateObject("Ears").AddComponent<AudioListener>();
    }
    AudioSource& Source(float seconds, Vector3 at = {}) {
        GameObject& go = engine.CreateObject("Speaker");
        go.transform().SetPosition(at);
        auto& s = go.AddComponent<AudioSource>();
        s.SetClip(Silence(seconds));
        return s;
    }
};

}  // namespace

TEST(AudioSource, PlaysToTheEndOfItsClipOrLoops) {
    Rig rig;
    AudioSource& once = rig.Source(0.5f);
    AudioSource& looped = rig.Source(0.5f);
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    rig.engine.Step();
    EXPECT_TRUE(once.isPlaying());
    EXPECT_FLOAT_EQ(once.time(), 0.0f);  // the frame it starts in plays from the start
    rig.engine.StepFrames(29);
    EXPECT_TRUE(once.isPlaying());
    // The first frame leaves the clock at 0, so 30 frames give 29/60 s.
    EXPECT_NEAR(once.time(), 29 / 60.0f, 1e-4f);
    rig.engine.StepFrames(2);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    // The clock stands at 31/60 s, past the 0.5 s clip: one source ends and the looped one wraps
    // to 1/60.
    EXPECT_NEAR(looped.time(), 1 / 60.0f, 1e-4f);
    // The finished source has given its voice back.
    EXPECT_EQ(rig.out->live.size(), 1u);
}

TEST(AudioSource, PositionCanBeReadAndSet) {
    Rig rig;
    AudioSource& s = rig.Source(2.0f);
    s.SetPitch(0.5f);
    s.Play();
    rig.engine.StepFrames(61);
    // 61 frames are 60 clock steps, one second, and pitch 0.5 makes that 0.5 s of the clip.
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);  // half speed
    s.SetTime(1.5f);
    rig.engine.Step();
    // The seek is given in clip seconds, not scaled by the pitch.
    EXPECT_DOUBLE_EQ(rig.out->lastSeek, 1.5);
    s.SetTime(99.0f);
    // A time past the end is held to the clip's length.
    EXPECT_FLOAT_EQ(s.time(), 2.0f);
}

TEST(AudioSource, DelayedPlayAndOneShots) {
    Rig rig;
    AudioSource& s = rig.Source(1.0f);
    s.PlayDelayed(0.25f);
    // 0.25 s is 15 frames, so the source is still waiting after 14 and plays after 16.
    rig.engine.StepFrames(14);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(rig.out->live.empty());
    rig.engine.StepFrames(2);
    EXPECT_TRUE(s.isPlaying());

    s.SetVolume(0.8f);
    s.PlayOneShot(Silence(0.1f), 0.5f);
    s.PlayOneShot(Silence(0.1f), 0.5f);
    rig.engine.Step();
    EXPECT_EQ(s.oneShotCount(), 2);
    // One-shots get voices of their own beside the clip that is playing.
    EXPECT_EQ(rig.out->live.size(), 3u);
    int quiet = 0;
    // Volume 0.8 times the one-shot's scale 0.5 is 0.4; the main clip stays at 0.8 and is not
    // counted.
    for (auto& [id, v] : rig.out->live) quiet += std::abs(v.gain - 0.4f) < 1e-5f;
    EXPECT_EQ(quiet, 2);
    // 0.1 s is 6 frames, so both one-shots have run out and the main clip is left.
    rig.engine.StepFrames(7);
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_EQ(rig.out->live.size(), 1u);
}

TEST(AudioSource, PauseHoldsTheVoiceAndTheClock) {
    Rig rig;
    AudioSource& s = rig.Source(2.0f);
    s.Play();
    s.PlayOneShot(Silence(1.0f));
    rig.engine.StepFrames(10);
    float at = s.time();
    s.Pause();
    rig.engine.StepFrames(10);
    EXPECT_FLOAT_EQ(s.time(), at);
    EXPECT_FALSE(s.isPlaying());
    // The source's own voice and its one-shot are both paused, and both stay live so they can go
    // on from the same place.
    ASSERT_EQ(rig.out->paused.size(), 2u);
    for (auto& [v, p] : rig.out->paused) EXPECT_TRUE(p);
    EXPECT_EQ(rig.out->live.size(), 2u);
}

TEST(AudioSource, DopplerFollowsTheDopplerLevel) {
    for (float level : {0.0f, 1.0f}) {
        Rig rig;
        AudioSource& s = rig.Source(5.0f, {300, 0, 0});
        s.SetSpatialBlend(1);
        s.SetMaxDistance(1000);
        s.SetDopplerLevel(level);
        s.Play();
        // This frame fixes the starting position; speed comes from the move between two frames.
        rig.engine.Step();
        s.transform().SetPosition({300 - 100 / 60.0f, 0, 0});  // closing in at 100 units a second
        rig.engine.Step();
        // With sound at 343 units a second, closing in at 100 gives 343 / (343 - 100), about 1.41.
        // Level 0 leaves the pitch alone.
        EXPECT_NEAR(s.mix().pitch, level == 0 ? 1.0f : 343.0f / 243.0f, 1e-3f);
    }
}

TEST(AudioSource, TheMostImportantSourcesGetTheVoices) {
    Rig rig(2);
    AudioSource& low = rig.Source(5.0f);
    AudioSource& high = rig.Source(5.0f);
    AudioSource& mid = rig.Source(5.0f);
    // A lower number is more important: with two voices, 0 and 100 are heard and 200 is not.
    low.SetPriority(200);
    high.SetPriority(0);
    mid.SetPriority(100);
    for (auto* s : {&low, &high, &mid}) s->Play();
    rig.engine.Step();
    EXPECT_FALSE(low.mix().audible);
    EXPECT_TRUE(high.mix().audible);
    EXPECT_TRUE(mid.mix().audible);
    EXPECT_TRUE(low.isPlaying());  // it plays on silently
    high.Stop();
    rig.engine.Step();
    // The freed voice goes to the waiting source on the next frame, without a new Play.
    EXPECT_TRUE(low.mix().audible);
}

TEST(AudioSource, DeactivatingTheObjectStopsItsSound) {
    Rig rig;
    AudioSource& s = rig.Source(5.0f);
    s.Play();
    rig.engine.Step();
    s.gameObject().SetActive(false);
    // No frame runs in between, so deactivating has to stop the voice at once.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(rig.out->live.empty());
}

TEST(AudioSource, PlayNeedsTheAudioService) {
    Engine engine;
    Engine::Scope scope(engine);
    auto& s = engine.CreateObject().AddComponent<AudioSource>();
    s.SetClip(Silence(1));
    // Adding the source and setting its clip work without the service; it is Play that throws.
    EXPECT_THROW(s.Play(), ServiceMissingError);
}

TEST(AudioSource, WithoutASoundDeviceTheGameRunsSilentlyAndSaysSoOnce) {
    Engine engine;
    Engine::Scope scope(engine);
    // Capturing starts before the service is made, so a warning given at that point is counted
    // too.
    ConsoleCapture log(engine.console());
    auto& audio = engine.AddService(AudioSystem::CreateDefault(false));
    EXPECT_TRUE(audio.backend().Silent());  // these machines have no sound card
    auto& s = engine.CreateObject().AddComponent<AudioSource>();
    s.SetClip(Silence(0.2f));
    s.Play();
    // 30 frames are 0.5 s, so the 0.2 s clip must end by the clock alone.
    engine.StepFrames(30);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(log.Texts(LogChannel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("silent"));
}
