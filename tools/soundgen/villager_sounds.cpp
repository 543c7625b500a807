// The villagers' and the farm animals' voices: a villager's wail when he
// panics and his cry when hurt, a cow's low moo when it startles and its grunt
// when it lands its weight on someone, and the wet burst of a rotten carcass.
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A voice: a buzzing tone from `from` to `to` Hz with a wobble, in `seconds`.
std::shared_ptr<engine::AudioClip> Cry(const char* name, float seconds, float from, float to,
                                       float wobble, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float k = t / seconds;
        const float f = (from + (to - from) * k) * (1.0f + 0.04f * std::sin(kTau * wobble * t));
        phase += kTau * f / kRate;
        const float saw = std::fmod(phase / kTau, 1.0f) * 2.0f - 1.0f;
        lp += 0.25f * (saw + 0.15f * n.Next() - lp);
        s[i] = 0.7f * lp * Envelope(t, 0.02f, seconds * 0.6f);
    }
    return Finish(name, std::move(s));
}

// A low, nasal moo: a saw under a slow vowel sweep.
std::shared_ptr<engine::AudioClip> Moo(const char* name, float seconds, float pitch) {
    auto s = Buffer(seconds);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float f = pitch * (1.0f + 0.12f * std::sin(kTau * 0.8f * t));
        phase += kTau * f / kRate;
        const float saw = std::fmod(phase / kTau, 1.0f) * 2.0f - 1.0f;
        const float open = 0.05f + 0.12f * std::sin(3.1f * t / seconds);
        lp += open * (saw - lp);
        s[i] = 0.9f * lp * Envelope(t, 0.08f, seconds * 0.7f);
    }
    return Finish(name, std::move(s));
}

// A wet, low burst with a spatter of noise after it.
std::shared_ptr<engine::AudioClip> CarcassBurst() {
    auto s = Buffer(0.6f);
    Noise n(0xC0B5u);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.08f * (n.Next() - lp);
        phase += kTau * (70.0f - 40.0f * t) / kRate;
        const float spatter = n.Next() * Envelope(std::fmod(t, 0.07f), 0.001f, 0.02f);
        s[i] = (1.4f * lp + 0.6f * std::sin(phase)) * Envelope(t, 0.002f, 0.2f) +
               0.3f * spatter * Envelope(t, 0.05f, 0.4f);
    }
    return Finish("carcass_burst", std::move(s));
}

}  // namespace

std::vector<Recipe> VillagerSoundRecipes() {
    return {
        {"scream_villager",
         [] { return Cry("scream_villager", 0.8f, 520.0f, 380.0f, 7.0f, 0x5C1Au); }},
        {"hurt_villager",
         [] { return Cry("hurt_villager", 0.25f, 300.0f, 220.0f, 11.0f, 0x4B27u); }},
        {"death_villager",
         [] { return Cry("death_villager", 0.6f, 340.0f, 150.0f, 5.0f, 0xDEA7u); }},
        {"scream_cow", [] { return Moo("scream_cow", 1.1f, 110.0f); }},
        {"hurt_cow", [] { return Moo("hurt_cow", 0.4f, 140.0f); }},
        {"grunt_cow", [] { return Moo("grunt_cow", 0.3f, 80.0f); }},
        {"carcass_burst", [] { return CarcassBurst(); }},
    };
}

}  // namespace soundgen
