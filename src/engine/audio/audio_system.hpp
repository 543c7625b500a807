#pragma once
// The sound service of one engine. Each late step it works out what every
// playing source sounds like from the listener (distance roll-off, pan, doppler,
// low-pass filter), hands voices to the most important sources and keeps their
// playback clocks. The clocks run on the engine's own frame time, so playback
// positions and "is playing" answers are the same on every backend.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"

namespace engine {

class AudioSystem final : public EngineService {
  public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The device when there is one; otherwise (and always when headless) the null
    // backend, after saying once that the game runs silently.
    static std::unique_ptr<AudioSystem> CreateDefault(bool headless);
    // The audio service of the running engine, or null.
    static AudioSystem* Find();

    std::string_view ServiceName() const override { return "Audio"; }
    void OnLateFrame() override;
    void OnShutdown() override;

    AudioBackend& backend() { return *backend_; }
    float volume() const { return volume_; }
    void SetVolume(float v);
    bool paused() const { return paused_; }
    void SetPaused(bool p);
    // World units per second; the doppler shift uses it.
    float speedOfSound = 343.0f;

    // Used by the components.
    void Register(AudioSource& source);
    void Register(AudioListener& listener);
    void StopVoices(AudioSource& source);
    void Seek(AudioSource& source);

  private:
    struct Candidate {
        AudioSource* source;
        int oneShot;  // -1 for the source's own clip
        AudioMix mix;
        std::size_t order;
    };
    AudioBackend::BufferId BufferFor(const std::shared_ptr<AudioClip>& clip);
    AudioMix MixOf(AudioSource& s, Vector3 listenerPos, Vector3 listenerVel, bool haveListener,
                   float dt);
    void Advance(AudioSource& s, float dt);
    void PruneBuffers();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        AudioBackend::BufferId id;
    };
    std::map<std::uint64_t, Buffer> buffers_;  // by clip serial
    float volume_ = 1.0f;
    bool paused_ = false;
    AudioLowPassFilter* listenerFilter_ = nullptr;  // this frame's, while mixing
    Vector3 lastListenerPos_{};
    bool hasListenerPos_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
