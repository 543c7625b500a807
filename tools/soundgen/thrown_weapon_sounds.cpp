// The thrown blades and the flare: the whoosh of a sword leaving the hand, the
// ring of steel on stone, the chime of a sword taken back, a machete biting
// into a body and into a wall, and a flare's fizzing burst.

#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

constexpr float kStep = 1.0f / static_cast<float>(kRate);

// Band-passed noise sweeping from `f0` to `f1`, shaped by an envelope.
std::shared_ptr<engine::AudioClip> Whoosh(const std::string& name, float seconds, float f0,
                                          float f1, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, hp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), k = t / seconds;
        const float f = f0 + (f1 - f0) * k;
        const float a = std::min(1.0f, kTau * f * kStep);
        lp += a * (n.Next() - lp);
        hp = lp - hp * 0.2f;
        s[i] = hp * std::sin(3.14159f * k);
    }
    return Finish(name, std::move(s), 0.7f);
}

// Struck metal: a few inharmonic partials ringing down, a click at the start.
std::shared_ptr<engine::AudioClip> Ring(const std::string& name, float seconds, float base,
                                        float decay, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    const float partials[] = {1.0f, 2.76f, 5.4f, 8.93f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        float v = 0.0f;
        for (int p = 0; p < 4; ++p)
            v += std::sin(kTau * base * partials[p] * t) * std::exp(-t * decay * (1.0f + p)) /
                 (1.0f + p);
        v += n.Next() * std::exp(-t * 200.0f) * 0.8f;
        s[i] = v;
    }
    return Finish(name, std::move(s));
}

// A rising two-note chime.
std::shared_ptr<engine::AudioClip> Chime(const std::string& name) {
    auto s = Buffer(0.35f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float f = t < 0.12f ? 880.0f : 1320.0f;
        const float local = t < 0.12f ? t : t - 0.12f;
        s[i] = std::sin(kTau * f * t) * Envelope(local, 0.005f, 10.0f);
    }
    return Finish(name, std::move(s), 0.7f);
}

// A wet, dull thud: low sine drop with a burst of filtered noise.
std::shared_ptr<engine::AudioClip> Thud(const std::string& name, float seconds, float f0,
                                        float grit, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * f0 * (1.0f - 0.5f * t / seconds) * kStep;
        lp += 0.25f * (n.Next() - lp);
        s[i] = (std::sin(phase) + grit * lp) * Envelope(t, 0.002f, 18.0f);
    }
    return Finish(name, std::move(s));
}

// A fizzing pop: noise crackle over a falling tone.
std::shared_ptr<engine::AudioClip> Fizz(const std::string& name, float seconds,
                                        std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), k = t / seconds;
        phase += kTau * (300.0f - 200.0f * k) * kStep;
        const float crackle = n.Next() * (n.Next() > 0.6f ? 1.0f : 0.3f);
        s[i] = (0.5f * std::sin(phase) + crackle) * Envelope(t, 0.004f, 6.0f);
    }
    return Finish(name, std::move(s));
}

}  // namespace

std::vector<Recipe> ThrownWeaponSoundRecipes() {
    return {
        {"sword_throw", [] { return Whoosh("sword_throw", 0.3f, 600.0f, 2400.0f, 0xD1u); }},
        {"sword_clang", [] { return Ring("sword_clang", 0.5f, 620.0f, 7.0f, 0xD2u); }},
        {"sword_return", [] { return Chime("sword_return"); }},
        {"machete_skewer", [] { return Thud("machete_skewer", 0.25f, 110.0f, 0.9f, 0xD3u); }},
        {"machete_thud", [] { return Thud("machete_thud", 0.2f, 180.0f, 0.5f, 0xD4u); }},
        {"flare_burst", [] { return Fizz("flare_burst", 0.6f, 0xD5u); }},
    };
}

}  // namespace soundgen
