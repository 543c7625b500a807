// The warlock's magic and the hell boomer: the warlock's rising chant and the
// whoosh of his cast; the portal opening, humming, closing and the throw out
// of it; the boomer's wet vomiting, its groan and its burst; a maggot squashed.

#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

constexpr float kStep = 1.0f / static_cast<float>(kRate);

// A tone sliding from `f0` to `f1` with a shimmer of noise: the magic sounds.
std::shared_ptr<engine::AudioClip> Sweep(const std::string& name, float seconds, float f0, float f1,
                                         float noise, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), k = t / seconds;
        phase += kTau * (f0 + (f1 - f0) * k) * kStep;
        lp += 0.2f * (n.Next() - lp);
        const float fade = std::min(1.0f, t / 0.03f) * std::min(1.0f, (seconds - t) / 0.08f);
        s[i] = (std::sin(phase) + 0.4f * std::sin(3.0f * phase) + noise * lp) * fade;
    }
    return Finish(name, std::move(s));
}

// A low, wet, gurgling rush: the vomit and the burst.
std::shared_ptr<engine::AudioClip> Gurgle(const std::string& name, float seconds, float rate,
                                          float decay, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.05f * (n.Next() - lp);
        phase += kTau * rate * kStep;
        const float bubbles = 0.5f + 0.5f * std::sin(phase + 3.0f * std::sin(phase * 0.37f));
        s[i] = 4.0f * lp * bubbles * Envelope(t, 0.01f, decay);
    }
    return Finish(name, std::move(s));
}

}  // namespace

std::vector<Recipe> WarlockSoundRecipes() {
    return {
        {"warlock_chant", [] { return Sweep("warlock_chant", 0.9f, 140.0f, 260.0f, 0.3f, 0xA1u); }},
        {"warlock_cast", [] { return Sweep("warlock_cast", 0.4f, 700.0f, 220.0f, 0.8f, 0xA2u); }},
        {"warlock_portal_open",
         [] { return Sweep("warlock_portal_open", 0.6f, 90.0f, 420.0f, 0.6f, 0xA3u); }},
        {"warlock_portal_hum",
         [] { return Sweep("warlock_portal_hum", 1.0f, 110.0f, 110.0f, 0.4f, 0xA4u); }},
        {"warlock_portal_close",
         [] { return Sweep("warlock_portal_close", 0.5f, 420.0f, 80.0f, 0.6f, 0xA5u); }},
        {"warlock_portal_throw",
         [] { return Sweep("warlock_portal_throw", 0.35f, 300.0f, 900.0f, 1.0f, 0xA6u); }},
        {"boomer_vomit", [] { return Gurgle("boomer_vomit", 0.5f, 18.0f, 0.3f, 0xB1u); }},
        {"boomer_groan", [] { return Sweep("boomer_groan", 0.8f, 85.0f, 60.0f, 0.7f, 0xB2u); }},
        {"boomer_burst", [] { return Gurgle("boomer_burst", 0.9f, 9.0f, 0.35f, 0xB3u); }},
        {"maggot_squish", [] { return Gurgle("maggot_squish", 0.15f, 40.0f, 0.05f, 0xB4u); }},
    };
}

}  // namespace soundgen
