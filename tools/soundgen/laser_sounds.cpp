// The heavy beam: a rising whine while it charges, a buzzing roar while it
// burns, and a falling hiss as it dies away.

#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

constexpr float kStep = 1.0f / static_cast<float>(kRate);

// A buzz sliding from `f0` to `f1`, with `grit` of noise through it.
std::shared_ptr<engine::AudioClip> Beam(const std::string& name, float seconds, float f0, float f1,
                                        float grit, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f, wobble = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), k = t / seconds;
        phase += kTau * (f0 + (f1 - f0) * k) * kStep;
        wobble += kTau * 23.0f * kStep;
        lp += 0.3f * (n.Next() - lp);
        const float saw = 2.0f * (phase / kTau - std::floor(phase / kTau + 0.5f));
        const float fade = std::min(1.0f, t / 0.02f) * std::min(1.0f, (seconds - t) / 0.05f);
        s[i] = (0.6f * saw + 0.4f * std::sin(2.0f * phase) * (0.7f + 0.3f * std::sin(wobble)) +
                grit * lp) *
               fade;
    }
    return Finish(name, std::move(s));
}

}  // namespace

std::vector<Recipe> LaserSoundRecipes() {
    return {
        {"laser_charge", [] { return Beam("laser_charge", 2.0f, 120.0f, 620.0f, 0.2f, 0xC1u); }},
        {"laser_beam", [] { return Beam("laser_beam", 1.2f, 95.0f, 95.0f, 0.7f, 0xC2u); }},
        {"laser_dissipate",
         [] { return Beam("laser_dissipate", 0.4f, 300.0f, 60.0f, 0.9f, 0xC3u); }},
    };
}

}  // namespace soundgen
