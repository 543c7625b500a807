#pragma once
// Sound through OpenAL Soft: a real output device, or its loopback device that
// renders into memory so tests can hear what a player would. Low-pass filters
// use the EFX extension.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class OpenALBackend final : public AudioBackend {
  public:
    // The default output device; null when there is none.
    static std::unique_ptr<OpenALBackend> OpenDevice();
    // A device that renders stereo float samples at `frequency` on request.
    // Raises std::runtime_error when OpenAL cannot make one.
    static std::unique_ptr<OpenALBackend> OpenLoopback(int frequency = 44100);
    ~OpenALBackend() override;

    std::string_view Name() const override { return loopback_ ? "openal-loopback" : "openal"; }
    bool Silent() const override { return false; }
    int MaxVoices() const override { return kMaxVoices; }
    BufferId CreateBuffer(const AudioClip& clip) override;
    void DestroyBuffer(BufferId buffer) override;
    VoiceId StartVoice(BufferId buffer, const VoiceSettings& settings, double offset) override;
    void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
    void SeekVoice(VoiceId voice, double offset) override;
    void PauseVoice(VoiceId voice, bool paused) override;
    void StopVoice(VoiceId voice) override;
    void SetMasterGain(float gain) override;

    // Loopback only: renders `frames` stereo frames, interleaved left/right.
    std::vector<float> Render(int frames);
    int frequency() const { return frequency_; }
    bool HasLowPassFilters() const { return efx_; }

    // The high-frequency gain at 5 kHz that stands for a low-pass cutoff, since the
    // EFX filter is a shelf at a fixed reference frequency.
    static float HighFrequencyGainFor(float cutoffHz);

  private:
    struct Impl;
    static constexpr int kMaxVoices = 128;
    explicit OpenALBackend(std::unique_ptr<Impl> impl, bool loopback, int frequency);
    void MakeCurrent() const;
    void Apply(int index, const VoiceSettings& s);

    std::unique_ptr<Impl> impl_;
    bool loopback_ = false;
    bool efx_ = false;
    int frequency_ = 44100;
};

}  // namespace engine
