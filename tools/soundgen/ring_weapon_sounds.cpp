// The thrown weapons: the chakram's throw, its ringing ricochet, its cut, the
// swoosh as it comes home and the clink of the catch; the boomerang's whirring
// loop, its throw, the knock of a bounce and the slap of the catch.

#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

constexpr float kStep = 1.0f / static_cast<float>(kRate);

// A tone sliding from `f0` to `f1` with `noise` of hiss, decaying at `decay`
// per second, its partial at `ring` times the pitch.
std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float seconds, float f0, float f1,
                                        float noise, float decay, float ring, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), k = t / seconds;
        phase += kTau * (f0 + (f1 - f0) * k) * kStep;
        lp += 0.25f * (n.Next() - lp);
        const float env = std::exp(-decay * t) * std::min(1.0f, t / 0.004f) *
                          std::min(1.0f, (seconds - t) / 0.01f);
        s[i] = (0.6f * std::sin(phase) + 0.3f * std::sin(ring * phase) + noise * lp) * env;
    }
    return Finish(name, std::move(s));
}

// A whirring loop: hiss beating at `beat` a second, seamless at its ends.
std::shared_ptr<engine::AudioClip> Whirr(const std::string& name, float seconds, float beat,
                                         std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.12f * (n.Next() - lp);
        const float chop = 0.5f + 0.5f * std::sin(kTau * beat * t);
        s[i] = 1.6f * lp * (0.25f + 0.75f * chop * chop);
    }
    return Finish(name, std::move(s));
}

}  // namespace

std::vector<Recipe> RingWeaponSoundRecipes() {
    return {
        {"chakram_throw",
         [] { return Tone("chakram_throw", 0.25f, 900.0f, 500.0f, 0.6f, 9.0f, 2.7f, 0xD1u); }},
        {"chakram_ricochet",
         [] {
             return Tone("chakram_ricochet", 0.35f, 2400.0f, 2300.0f, 0.2f, 10.0f, 2.76f, 0xD2u);
         }},
        {"chakram_cut",
         [] { return Tone("chakram_cut", 0.15f, 300.0f, 120.0f, 0.9f, 22.0f, 1.5f, 0xD3u); }},
        {"chakram_swoosh",
         [] { return Tone("chakram_swoosh", 0.45f, 200.0f, 600.0f, 0.9f, 2.0f, 1.0f, 0xD4u); }},
        {"chakram_catch",
         [] { return Tone("chakram_catch", 0.2f, 1800.0f, 1800.0f, 0.3f, 18.0f, 2.4f, 0xD5u); }},
        // Twenty beats a second over a whole second: it loops without a seam.
        {"boomerang_whirr", [] { return Whirr("boomerang_whirr", 1.0f, 20.0f, 0xD6u); }},
        {"boomerang_throw",
         [] { return Tone("boomerang_throw", 0.2f, 220.0f, 160.0f, 0.8f, 12.0f, 1.5f, 0xD7u); }},
        {"boomerang_bounce",
         [] { return Tone("boomerang_bounce", 0.12f, 180.0f, 90.0f, 0.5f, 30.0f, 2.1f, 0xD8u); }},
        {"boomerang_catch",
         [] { return Tone("boomerang_catch", 0.15f, 140.0f, 100.0f, 0.9f, 25.0f, 1.3f, 0xD9u); }},
    };
}

}  // namespace soundgen
