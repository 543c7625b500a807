// The flying aliens' sounds: the mosquito's whining buzz, its rising scream
// before it bursts and the wet pop of the burst; the lost soul's shrieking
// scream as it dives, its cackle, its bite's shriek and its fiery burst.

#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

constexpr float kStep = 1.0f / static_cast<float>(kRate);

// A thin saw-edged whine with a fast wobble: wings beating.
std::shared_ptr<engine::AudioClip> Whine(const std::string& name, float seconds, float f0, float f1,
                                         float wobble, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), k = t / seconds;
        const float f = (f0 + (f1 - f0) * k) * (1.0f + 0.04f * std::sin(kTau * wobble * t));
        phase += f * kStep;
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        const float fade = std::min(1.0f, t / 0.02f) * std::min(1.0f, (seconds - t) / 0.05f);
        s[i] = (0.6f * saw + 0.1f * n.Next()) * fade;
    }
    return Finish(name, std::move(s));
}

// A wet burst: a low thump under a spray of noise.
std::shared_ptr<engine::AudioClip> Splat(const std::string& name, float seconds, float thump,
                                         float bright, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += bright * (n.Next() - lp);
        phase += kTau * thump * (1.0f - 0.6f * t / seconds) * kStep;
        s[i] = (1.2f * std::sin(phase) * Envelope(t, 0.003f, 0.12f) +
                2.0f * lp * Envelope(t, 0.005f, seconds * 0.5f));
    }
    return Finish(name, std::move(s));
}

// A screech: two detuned tones sliding together with a rasp of noise.
std::shared_ptr<engine::AudioClip> Shriek(const std::string& name, float seconds, float f0,
                                          float f1, float rasp, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float a = 0.0f, b = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), k = t / seconds;
        const float f = f0 + (f1 - f0) * k;
        a += kTau * f * kStep;
        b += kTau * f * 1.013f * kStep;
        const float fade = std::min(1.0f, t / 0.03f) * std::min(1.0f, (seconds - t) / 0.08f);
        s[i] = (0.5f * std::sin(a) + 0.4f * std::sin(b) + rasp * n.Next()) * fade;
    }
    return Finish(name, std::move(s));
}

}  // namespace

std::vector<Recipe> AlienFlyerSoundRecipes() {
    return {
        {"mosquito_buzz",
         [] { return Whine("mosquito_buzz", 0.6f, 520.0f, 560.0f, 38.0f, 0xC1u); }},
        {"mosquito_scream",
         [] { return Whine("mosquito_scream", 1.2f, 600.0f, 1400.0f, 24.0f, 0xC2u); }},
        {"mosquito_burst", [] { return Splat("mosquito_burst", 0.6f, 70.0f, 0.35f, 0xC3u); }},
        {"lost_soul_scream",
         [] { return Shriek("lost_soul_scream", 1.5f, 380.0f, 520.0f, 0.25f, 0xC4u); }},
        {"lost_soul_cackle",
         [] { return Shriek("lost_soul_cackle", 0.5f, 300.0f, 240.0f, 0.4f, 0xC5u); }},
        {"lost_soul_shriek",
         [] { return Shriek("lost_soul_shriek", 0.4f, 900.0f, 600.0f, 0.3f, 0xC6u); }},
        {"lost_soul_burst", [] { return Splat("lost_soul_burst", 0.7f, 55.0f, 0.6f, 0xC7u); }},
    };
}

}  // namespace soundgen
