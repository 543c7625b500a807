// The fist heroes' own sounds beyond their voices and weapons: Kaltran's
// punch landing on flesh and on stone, his air dash's whoosh and the shaky
// breath of its charge-up; Kestova's blade biting and clanging, and the crack
// of his lightning.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A dull thud with a crunch of noise (a fist on a body or a wall).
std::shared_ptr<engine::AudioClip> Thud(const std::string& name, float hz, float crunch,
                                        std::uint32_t seed) {
    auto s = Buffer(0.18f);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.4f * (n.Next() - lp);
        s[i] = (std::sin(kTau * hz * t * (1.0f - t)) + crunch * lp) * Envelope(t, 0.002f, 0.05f);
    }
    return Finish(name, std::move(s), 0.85f);
}

// Wind rushing past, brightening as it goes (a dash).
std::shared_ptr<engine::AudioClip> Whoosh(const std::string& name, float seconds, float rise,
                                          std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), u = t / seconds;
        lp += (0.08f + rise * u) * (n.Next() - lp);
        s[i] = lp * std::sin(3.14159f * u);
    }
    return Finish(name, std::move(s), 0.8f);
}

// A crackling electric snap: clicks of noise over a buzzing tone.
std::shared_ptr<engine::AudioClip> Crackle(const std::string& name, float seconds, float hz,
                                           std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float buzz = std::sin(kTau * hz * t) > 0.0f ? 0.4f : -0.4f;
        const float click = std::fmod(t, 0.013f) < 0.002f ? n.Next() * 1.5f : 0.3f * n.Next();
        s[i] = (buzz + click) * Envelope(t, 0.001f, seconds * 0.4f);
    }
    return Finish(name, std::move(s), 0.75f);
}

// A blade's ring on metal.
std::shared_ptr<engine::AudioClip> Clang(const std::string& name, std::uint32_t seed) {
    auto s = Buffer(0.3f);
    Noise n(seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float ring = std::sin(kTau * 2100.0f * t) + 0.6f * std::sin(kTau * 3350.0f * t);
        s[i] = (0.5f * n.Next() * Envelope(t, 0.0005f, 0.01f) + ring * Envelope(t, 0.001f, 0.09f));
    }
    return Finish(name, std::move(s), 0.7f);
}

}  // namespace

std::vector<Recipe> FistHeroSoundRecipes() {
    return {
        {"hero_kaltran_punch_hit",
         [] { return Thud("hero_kaltran_punch_hit", 140.0f, 0.5f, 0x7501u); }},
        {"hero_kaltran_punch_wall",
         [] { return Thud("hero_kaltran_punch_wall", 90.0f, 1.2f, 0x7502u); }},
        {"hero_kaltran_dash", [] { return Whoosh("hero_kaltran_dash", 0.35f, 0.6f, 0x7503u); }},
        {"hero_kaltran_dash_charge",
         [] { return Whoosh("hero_kaltran_dash_charge", 0.2f, 0.05f, 0x7504u); }},
        {"hero_kestova_zap", [] { return Crackle("hero_kestova_zap", 0.25f, 110.0f, 0x7505u); }},
        {"hero_kestova_slice", [] { return Thud("hero_kestova_slice", 420.0f, 1.5f, 0x7506u); }},
        {"hero_kestova_clang", [] { return Clang("hero_kestova_clang", 0x7507u); }},
    };
}

}  // namespace soundgen
