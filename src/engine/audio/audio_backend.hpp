#pragma once
// What the audio system asks of a sound output. The audio system works out every
// voice's gain, pitch, pan and filter itself, so a backend only plays buffers with
// the settings it is given. Gameplay code never sees this interface.

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;            // -1 full left, +1 full right
    float lowPassCutoff = 0.0f;  // Hz; 0 means no filter
    bool loop = false;
};

class AudioBackend {
  public:
    using BufferId = std::uint32_t;  // 0 is "none"
    using VoiceId = std::uint32_t;   // 0 is "none"

    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    // True when nothing is heard (no device).
    virtual bool Silent() const = 0;
    // How many voices may sound at once.
    virtual int MaxVoices() const = 0;

    virtual BufferId CreateBuffer(const AudioClip& clip) = 0;
    virtual void DestroyBuffer(BufferId buffer) = 0;
    // Starts a buffer `offset` seconds in; 0 when no voice could be had.
    virtual VoiceId StartVoice(BufferId buffer, const VoiceSettings& settings, double offset) = 0;
    virtual void UpdateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void SeekVoice(VoiceId voice, double offset) = 0;
    virtual void PauseVoice(VoiceId voice, bool paused) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetMasterGain(float gain) = 0;
};

// Plays nothing; used when there is no sound device and in headless runs.
class NullAudioBackend final : public AudioBackend {
  public:
    std::string_view Name() const override { return "null"; }
    bool Silent() const override { return true; }
    int MaxVoices() const override { return 128; }
    BufferId CreateBuffer(const AudioClip&) override { return ++nextBuffer_; }
    void DestroyBuffer(BufferId) override {}
    VoiceId StartVoice(BufferId, const VoiceSettings&, double) override { return ++nextVoice_; }
    void UpdateVoice(VoiceId, const VoiceSettings&) override {}
    void SeekVoice(VoiceId, double) override {}
    void PauseVoice(VoiceId, bool) override {}
    void StopVoice(VoiceId) override {}
    void SetMasterGain(float) override {}

  private:
    BufferId nextBuffer_ = 0;
    VoiceId nextVoice_ = 0;
};

}  // namespace engine
