#pragma once
// The game's first sound effects, synthesised from noise, tones and envelopes.
// Every sound comes from fixed seeds and integer noise, so each build writes the
// same samples.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace soundgen {

constexpr int kRate = 22050;

struct Recipe {
    std::string name;
    std::shared_ptr<engine::AudioClip> (*make)();
};

// shot, explosion, jump, hurt, pickup, click
const std::vector<Recipe>& Recipes();

}  // namespace soundgen
