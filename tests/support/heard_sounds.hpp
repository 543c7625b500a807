#pragma once
// A sound sink for tests: notes the name of every clip the world asks to play,
// and the volume it was asked at, and every sudden muffle of the mix
// (installed with SoundFeedback::Install).

#include <algorithm>
#include <string>
#include <vector>

#include "feedback/sound_feedback.hpp"

class HeardSounds : public SoundFeedback {
  public:
    std::vector<std::string> heard;
    std::vector<float> volumes;
    std::vector<float> lowPasses;
    bool HasPlayer() override { return true; }
    void SuddenLowPass(float m, V3) override { lowPasses.push_back(m); }
    engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float volume, V3, float, bool,
                                           bool, bool, float) override {
        for (const auto& c : clips) {
            heard.push_back(c->name());
            volumes.push_back(volume);
        }
        return nullptr;
    }
    void Clear() {
        heard.clear();
        volumes.clear();
        lowPasses.clear();
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), name));
    }
};
