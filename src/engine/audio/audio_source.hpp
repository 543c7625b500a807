#pragma once
// Scene components of sound: a source that plays clips from its object's place,
// the listener that hears them, and a low-pass filter beside a source.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/math/vector.hpp"
#include "engine/object/component.hpp"

namespace engine {

class AudioSystem;

enum class AudioRolloffMode { Linear };

// What a source sends to the output this frame, after distance, pan and filter.
struct AudioMix {
    float gain = 0.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float lowPassCutoff = 0.0f;  // 0: no filter
    bool audible = false;        // has an output voice (a source beyond the voice limit is silent)
};

class AudioSource final : public Behaviour {
    KAVOX_COMPONENT(AudioSource, Behaviour)

  public:
    AudioSource() = default;
    // A copy takes the settings, not what is playing.
    AudioSource(const AudioSource& o);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    bool mute() const { return mute_; }
    // 0: heard the same everywhere (two-dimensional); 1: fully positioned.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b);
    float panStereo() const { return panStereo_; }
    void SetPanStereo(float p);
    void SetRolloffMode(AudioRolloffMode m) { rolloffMode_ = m; }
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);
    void SetDopplerLevel(float d);
    float spread() const { return spread_; }
    void SetSpread(float s) { spread_ = s; }
    // 0 is the most important, 256 the least; sources beyond the voice limit fall silent by it.
    int priority() const { return priority_; }
    void SetPriority(int p);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
    // Bypassing effects leaves the low-pass filter out.
    bool bypassEffects() const { return bypassEffects_; }
    void SetBypassEffects(bool b) { bypassEffects_ = b; }
    void SetBypassListenerEffects(bool b) { bypassListenerEffects_ = b; }
    void SetBypassReverbZones(bool b) { bypassReverbZones_ = b; }

    // Playback position in seconds within the clip.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);
    bool isPlaying() const { return state_ == State::Playing; }

    // These need the audio service and raise ServiceMissingError without it.
    void Play();
    // Starts after `delay` seconds of real time.
    void PlayDelayed(float delay);
    // Plays a clip once over whatever the source plays, with the source's settings.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();

    // The last mix sent to the output (for tests and debug views).
    const AudioMix& mix() const { return mix_; }
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    enum class State { Stopped, Delayed, Playing, Paused };
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double time = 0.0;
        AudioBackend::VoiceId voice = 0;
        bool started = false;
    };
    AudioSystem& System();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0.0f;
    float panStereo_ = 0.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Linear;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float dopplerLevel_ = 1.0f;
    float spread_ = 0.0f;
    int priority_ = 128;
    bool playOnAwake_ = false;
    bool bypassEffects_ = false;
    bool bypassListenerEffects_ = false;
    bool bypassReverbZones_ = false;

    State state_ = State::Stopped;
    double time_ = 0.0;
    double delay_ = 0.0;
    bool started_ = false;  // the voice has been started since Play
    bool seek_ = false;     // the position was set while a voice runs
    AudioBackend::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    AudioMix mix_;
    Vector3 lastPosition_{};
    bool hasLastPosition_ = false;
    bool registered_ = false;
    bool voicesPaused_ = false;  // the output voices are held by Pause
};

// The filter a source's sound passes through; it sits on the source's object. On
// the listener's object it filters every source that does not bypass the
// listener's effects.
class AudioLowPassFilter final : public Behaviour {
    KAVOX_COMPONENT(AudioLowPassFilter, Behaviour)

  public:
    AudioLowPassFilter() = default;
    AudioLowPassFilter(const AudioLowPassFilter& o) = default;
    // Hz, 10 to 22000.
    float cutoffFrequency() const { return cutoffFrequency_; }
    void SetCutoffFrequency(float hz);

  private:
    float cutoffFrequency_ = 5000.0f;
};

// The ears of the scene. The first enabled listener (in creation order) hears.
// Volume and pause are global: they act on every source of the running engine.
class AudioListener final : public Behaviour {
    KAVOX_COMPONENT(AudioListener, Behaviour)

  public:
    AudioListener() = default;
    AudioListener(const AudioListener& o) = default;

    static float volume();
    static void SetVolume(float v);
    static bool pause();
    static void SetPause(bool p);

    void Awake() override;
};

}  // namespace engine
