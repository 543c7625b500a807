// The shore's smart gull: a sharp two-note laugh, a quick papery wing beat and
// a choked squawk as it dies.
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Short rising yelps, `notes` of them, each a little lower than the last.
std::shared_ptr<engine::AudioClip> Laugh(const char* name, int notes, float pitch, float length,
                                         std::uint32_t seed) {
    auto s = Buffer(length);
    Noise n(seed);
    float phase = 0.0f;
    const float each = length / static_cast<float>(notes);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const int k = static_cast<int>(t / each);
        const float part = std::fmod(t, each) / each;
        const float f = pitch * (1.0f - 0.08f * static_cast<float>(k)) * (0.8f + 0.5f * part);
        phase += kTau * f / kRate;
        const float gate = part < 0.7f ? std::sin(3.14159f * part / 0.7f) : 0.0f;
        const float v = std::sin(phase) + 0.35f * std::sin(2.0f * phase) + 0.15f * n.Next();
        s[i] = 0.45f * v * gate * Envelope(t, 0.005f, 0.05f);
    }
    return Finish(name, std::move(s));
}

// A crisp flutter of air.
std::shared_ptr<engine::AudioClip> Flap() {
    auto s = Buffer(0.12f);
    Noise n(0x5A17u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.18f * (n.Next() - lp);
        const float flutter = 0.6f + 0.4f * std::sin(kTau * 60.0f * t);
        s[i] = 1.8f * lp * flutter * Envelope(t, 0.005f, 0.03f);
    }
    return Finish("smart_gull_flap", std::move(s));
}

}  // namespace

std::vector<Recipe> ShoreBirdSoundRecipes() {
    return {
        {"smart_gull_caw", [] { return Laugh("smart_gull_caw", 3, 1100.0f, 0.5f, 0x1A06u); }},
        {"smart_gull_flap", Flap},
        {"smart_gull_death", [] { return Laugh("smart_gull_death", 1, 1500.0f, 0.25f, 0xD1E5u); }}};
}

}  // namespace soundgen
