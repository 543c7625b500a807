// The sounds of plants, pools and animals: grass rustling when shot, a tree's
// leaves shaking, a splash in a pool, a gull's wing beat, its call and its
// squawk as it dies, and the buzz of an angry swarm.
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Soft high noise in quick swishes.
std::shared_ptr<engine::AudioClip> GrassRustle() {
    auto s = Buffer(0.3f);
    Noise n(0x6A55u);
    float hp = 0.0f, last = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float v = n.Next();
        hp = 0.8f * (hp + v - last);
        last = v;
        const float swish = 0.5f + 0.5f * std::sin(kTau * 18.0f * t);
        s[i] = 0.45f * hp * swish * Envelope(t, 0.01f, 0.12f);
    }
    return Finish("grass_rustle", std::move(s));
}

// A longer, lower rustle: a crown of leaves thrashing.
std::shared_ptr<engine::AudioClip> LeavesShake() {
    auto s = Buffer(0.8f);
    Noise n(0x1EAFu);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.35f * (n.Next() - lp);
        const float flutter =
            0.6f + 0.4f * std::sin(kTau * 11.0f * t + 2.0f * std::sin(kTau * 3.0f * t));
        s[i] = 0.5f * lp * flutter * Envelope(t, 0.03f, 0.35f);
    }
    return Finish("leaves_shake", std::move(s));
}

// A wet slap with a falling bloop.
std::shared_ptr<engine::AudioClip> PoolSplash() {
    auto s = Buffer(0.35f);
    Noise n(0x5B1Au);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        phase += kTau * (520.0f - 900.0f * t) / kRate;
        s[i] = (0.8f * lp * Envelope(t, 0.002f, 0.05f) +
                0.35f * std::sin(phase) * Envelope(t, 0.01f, 0.08f));
    }
    return Finish("pool_splash", std::move(s));
}

// A dull whump of air.
std::shared_ptr<engine::AudioClip> GullFlap() {
    auto s = Buffer(0.15f);
    Noise n(0xF1A9u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.08f * (n.Next() - lp);
        s[i] = 2.2f * lp * Envelope(t, 0.01f, 0.04f);
    }
    return Finish("gull_flap", std::move(s));
}

// A nasal call bending down, twice.
std::shared_ptr<engine::AudioClip> Call(const char* name, float length, float pitch,
                                        std::uint32_t seed) {
    auto s = Buffer(length);
    Noise n(seed);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float part = std::fmod(t, length / 2.0f) / (length / 2.0f);
        phase += kTau * pitch * (1.3f - 0.5f * part) / kRate;
        const float tone =
            std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.3f * std::sin(3.0f * phase);
        s[i] = 0.3f * (tone + 0.2f * n.Next()) *
               Envelope(std::fmod(t, length / 2.0f), 0.01f, length / 5.0f);
    }
    return Finish(name, std::move(s));
}

// Many wings whining just out of tune with each other.
std::shared_ptr<engine::AudioClip> BeesBuzz() {
    auto s = Buffer(1.5f);
    float p[5] = {};
    const float f[5] = {212.0f, 219.0f, 226.0f, 233.0f, 241.0f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        float v = 0.0f;
        for (int k = 0; k < 5; ++k) {
            p[k] += kTau * f[k] * (1.0f + 0.03f * std::sin(kTau * (3.0f + k) * t)) / kRate;
            v += std::sin(p[k]) > 0.0f ? 0.2f : -0.2f;
        }
        s[i] = 0.35f * v * Envelope(t, 0.05f, 0.9f);
    }
    return Finish("bees_buzz", std::move(s));
}

}  // namespace

std::vector<Recipe> NatureSoundRecipes() {
    return {{"grass_rustle", GrassRustle},
            {"leaves_shake", LeavesShake},
            {"pool_splash", PoolSplash},
            {"gull_flap", GullFlap},
            {"gull_caw", [] { return Call("gull_caw", 0.6f, 900.0f, 0xCA77u); }},
            {"gull_death", [] { return Call("gull_death", 0.3f, 1300.0f, 0xDEADu); }},
            {"bees_buzz", BeesBuzz}};
}

}  // namespace soundgen
