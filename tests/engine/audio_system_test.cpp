// Sound as a player would hear it: the loopback device renders what the sources
// send, so levels, pitch, pan and filtering are measured on real samples.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/engine.hpp"
#include "engine/object/transform.hpp"

using namespace engine;

namespace {

// A mono sine at half amplitude. The tests choose whole numbers of cycles, such as 440 Hz for 1 s,
// so the loop joins without a click.
std::shared_ptr<AudioClip> Tone(float hz, float seconds, int rate = 44100) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] =
            0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
    return AudioClip::Create("tone", std::move(s), 1, rate);
}

// An engine whose sound is rendered into memory when a test asks for it. The raw pointers refer to
// objects the engine owns.
struct Rig {
    Engine engine;
    OpenALBackend* out = nullptr;
    AudioSystem* audio = nullptr;
    Engine::Scope scope{engine};
    AudioListener* listener = nullptr;

    Rig() {
        auto backend = OpenALBackend::OpenLoopback(44100);
        // Taken before the move below hands the backend to the audio system.
        out = backend.get();
        audio = &engine.AddService(std::make_unique<AudioSystem>(std::move(backend)));
        listener = &engine.CreateObject("Ears").AddComponent<AudioListener>();
    }
    AudioSource& Source(Vector3 at, std::shared_ptr<AudioClip> clip) {
        GameObject& go = engine.CreateObject("Speaker");
        go.transform().SetPosition(at);
        auto& s = go.AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        // Looped, because rendering runs apart from the engine's frames and must not reach the end
        // of the clip.
        s.SetLoop(true);
        return s;
    }
    // Left and right levels over a stretch after the gain has settled.
    std::pair<double, double> Levels(int frames = 8820) {
        // The first 2048 frames are thrown away, so a gain still moving to its new value does not
        // enter the measurement.
        out->Render(2048);
        auto buf = out->Render(frames);
        double l = 0, r = 0;
        for (int i = 0; i < frames; ++i) {
            // The buffer alternates left and right; the result is the root mean square of each
            // side, over 0.2 s by default.
            l += buf[2 * i] * buf[2 * i];
            r += buf[2 * i + 1] * buf[2 * i + 1];
        }
        return {std::sqrt(l / frames), std::sqrt(r / frames)};
    }
    double Level() {
        auto [l, r] = Levels();
        // Adding the squares gives one loudness for both sides together.
        return std::sqrt(l * l + r * r);
    }
};

}  // namespace

TEST(AudioSystem, LinearRolloffBetweenMinAndMaxDistanceIsWhatIsHeard) {
    struct Case {
        float distance, blend, gain;
    };
    // The gain falls in a line from 64 to 350: at 207 it is 1 - 143/286 = 0.5. Blend 0.5 goes
    // halfway back to full gain, 0.75, and blend 0 ignores distance.
    const Case cases[] = {{0, 1, 1.0f},   {64, 1, 1.0f},  {207, 1, 0.5f},     {278.5f, 1, 0.25f},
                          {350, 1, 0.0f}, {900, 1, 0.0f}, {207, 0.5f, 0.75f}, {900, 0, 1.0f}};
    double reference = 0;
    for (const Case& c : cases) {
        Rig rig;
        AudioSource& s = rig.Source({0, c.distance, 0}, Tone(440, 1));
        s.SetSpatialBlend(c.blend);
        s.SetMinDistance(64);
        s.SetMaxDistance(350);
        s.SetVolume(0.8f);
        s.Play();
        rig.engine.Step();
        SCOPED_TRACE(c.distance);
        // The mix includes the volume of 0.8. The measured reference below includes it already, so
        // there c.gain alone scales it.
        EXPECT_NEAR(s.mix().gain, 0.8f * c.gain, 1e-4f);
        double level = rig.Level();
        // The first case sets the reference, so its gain must not be zero.
        if (reference == 0) reference = level / c.gain;
        EXPECT_NEAR(level, reference * c.gain, 0.03 * reference);
    }
}

TEST(AudioSystem, PitchPanAndGlobalVolumeReachTheOutput) {
    Rig rig;
    AudioSource& s = rig.Source({100, 0, 0}, Tone(441, 1));
    s.SetSpatialBlend(1);
    s.SetMaxDistance(1000);
    s.SetPitch(2.0f);
    s.Play();
    rig.engine.Step();
    EXPECT_FLOAT_EQ(s.mix().pan, 1.0f);
    auto buf = rig.out->Render(44100);
    int crossings = 0;
    // Counts the right channel, where the sound is, and skips the first 4096 frames while the
    // output settles.
    for (int i = 4096; i < 44100; ++i)
        if ((buf[2 * (i - 1) + 1] < 0) != (buf[2 * i + 1] < 0)) ++crossings;
    double hz = crossings / 2.0 / ((44100 - 4096) / 44100.0);
    // 441 Hz at pitch 2 is 882 Hz.
    EXPECT_NEAR(hz, 882, 10);
    auto [l, r] = rig.Levels();
    EXPECT_LT(l, 0.05 * r);  // straight to the right

    double before = r;
    AudioListener::SetVolume(0.5f);
    // The new volume is measured after a frame has carried it to the output.
    rig.engine.Step();
    EXPECT_NEAR(rig.Levels().second, before * 0.5, before * 0.03);
}

TEST(AudioSystem, LowPassFilterCutsHighTones) {
    Rig rig;
    AudioSource& s = rig.Source({}, Tone(8000, 1));
    s.Play();
    rig.engine.Step();
    double open = rig.Level();
    auto& filter = s.gameObject().AddComponent<AudioLowPassFilter>();
    // The 8000 Hz tone lies four octaves above this cutoff, so little of it should remain.
    filter.SetCutoffFrequency(500);
    rig.engine.Step();
    EXPECT_FLOAT_EQ(s.mix().lowPassCutoff, 500.0f);
    double muffled = rig.Level();
    EXPECT_LT(muffled, 0.2 * open);
    s.SetBypassEffects(true);
    rig.engine.Step();
    // A cutoff of 0 means no filter. The filter component is still on the object; the bypass alone
    // turns it off.
    EXPECT_EQ(s.mix().lowPassCutoff, 0.0f);
    EXPECT_NEAR(rig.Level(), open, 0.05 * open);
}

TEST(AudioSystem, PausedListenerSilencesEverythingAndStopsTheClocks) {
    Rig rig;
    AudioSource& s = rig.Source({}, Tone(440, 2));
    s.Play();
    rig.engine.StepFrames(10);
    float at = s.time();
    EXPECT_GT(at, 0.1f);
    AudioListener::SetPause(true);
    rig.engine.StepFrames(10);
    // Ten frames pass while paused and the source's clock must not move.
    EXPECT_FLOAT_EQ(s.time(), at);
    EXPECT_LT(rig.Level(), 1e-4);
    AudioListener::SetPause(false);
    rig.engine.StepFrames(2);
    // The source goes on from where it stood, with no second Play.
    EXPECT_GT(s.time(), at);
    EXPECT_GT(rig.Level(), 0.05);
}
