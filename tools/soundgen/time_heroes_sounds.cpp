// The time heroes' own sounds beyond their voices and guns: the serum's hiss
// and the rising chime of a follower raised, the revive wave's chime, the time
// pistol's cooling click after a burst and the deep falling sweep of time
// slowing down.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A sweep from `from` to `to` Hz under a shimmer of its octave, swelling and
// dying over `seconds`.
std::shared_ptr<engine::AudioClip> Sweep(const std::string& name, float seconds, float from,
                                         float to, float shimmer, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), u = t / seconds;
        phase += kTau * (from * std::pow(to / from, u)) / kRate;
        lp += 0.2f * (n.Next() - lp);
        const float swell = std::sin(3.14159f * u);
        s[i] = (std::sin(phase) + shimmer * std::sin(2.0f * phase) + 0.15f * lp) * swell;
    }
    return Finish(name, std::move(s), 0.8f);
}

// A hiss through a narrowing band, then a short tone (a syringe's plunge).
std::shared_ptr<engine::AudioClip> Hiss(const std::string& name, float seconds, float toneHz,
                                        std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), u = t / seconds;
        lp += (0.7f - 0.5f * u) * (n.Next() - lp);
        phase += kTau * toneHz / kRate;
        s[i] = lp * Envelope(t, 0.01f, seconds * 0.5f) +
               0.4f * std::sin(phase) * Envelope(t - 0.6f * seconds, 0.005f, 0.05f);
    }
    return Finish(name, std::move(s), 0.75f);
}

// Two metal clicks (a slide locking back).
std::shared_ptr<engine::AudioClip> Clicks(const std::string& name, std::uint32_t seed) {
    auto s = Buffer(0.12f);
    Noise n(seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float ring = std::sin(kTau * 3200.0f * t);
        s[i] = (0.6f * n.Next() + ring) *
               (Envelope(t, 0.0005f, 0.008f) + 0.7f * Envelope(t - 0.06f, 0.0005f, 0.01f));
    }
    return Finish(name, std::move(s), 0.7f);
}

}  // namespace

std::vector<Recipe> TimeHeroSoundRecipes() {
    return {
        {"hero_andrevo_serum", [] { return Hiss("hero_andrevo_serum", 0.45f, 880.0f, 0x7401u); }},
        {"hero_andrevo_revive",
         [] { return Sweep("hero_andrevo_revive", 0.35f, 330.0f, 660.0f, 0.4f, 0x7402u); }},
        {"hero_andrevo_revive_wave",
         [] { return Sweep("hero_andrevo_revive_wave", 0.3f, 520.0f, 1040.0f, 0.6f, 0x7403u); }},
        {"hero_daskove_burst_end", [] { return Clicks("hero_daskove_burst_end", 0x7404u); }},
        {"hero_daskove_time_slow",
         [] { return Sweep("hero_daskove_time_slow", 1.2f, 440.0f, 70.0f, 0.5f, 0x7405u); }},
    };
}

}  // namespace soundgen
