#pragma once
// A sound held in memory as PCM samples: loaded from WAV or Ogg Vorbis data, or
// made by code (the sound generator builds its clips this way).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Raised when sound data cannot be decoded; the message names the clip.
class AudioFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
  public:
    // Interleaved samples in [-1, 1]; `channels` is 1 or 2.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);
    // RIFF WAVE with 8-, 16- or 24-bit integer or 32-bit float PCM.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> data);
    static std::shared_ptr<AudioClip> FromOgg(std::string name, std::span<const std::uint8_t> data);
    // Chooses WAV or Ogg Vorbis by the data's signature.
    static std::shared_ptr<AudioClip> FromBytes(std::string name,
                                                std::span<const std::uint8_t> data);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel).
    std::size_t samples() const { return data_.size() / static_cast<std::size_t>(channels_); }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }
    // A serial number that tells clips apart for caches (never shared with peers).
    std::uint64_t serial() const { return serial_; }

    // 16-bit PCM WAV bytes of this clip.
    std::vector<std::uint8_t> ToWav() const;

  private:
    AudioClip() = default;
    std::string name_;
    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = 44100;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
