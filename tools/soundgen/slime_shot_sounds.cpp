// The slime shots: a spit ball's heavy wet burst, a drop's plain and soft pops,
// and the thin drip a hanging egg lets fall.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A heavy wet slap with a gurgling tail.
std::shared_ptr<engine::AudioClip> SpitBallBurst() {
    auto s = Buffer(0.6f);
    Noise n(0x5B17u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.09f * (n.Next() - lp);
        const float gurgle = 0.6f + 0.4f * std::sin(kTau * (22.0f - 12.0f * t) * t);
        s[i] = 1.7f * lp * gurgle * Envelope(t, 0.002f, 0.3f) +
               0.6f * std::sin(kTau * (95.0f - 50.0f * t) * t) * Envelope(t, 0.002f, 0.15f);
    }
    return Finish("spit_ball_burst", std::move(s));
}

// A small wet pop, its pitch falling: `pitch` sets how bright, `length` how long.
std::shared_ptr<engine::AudioClip> DropPop(const char* name, float pitch, float length,
                                           std::uint32_t seed) {
    auto s = Buffer(length);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.25f * (n.Next() - lp);
        s[i] = 0.8f * lp * Envelope(t, 0.001f, 0.4f * length) +
               0.7f * std::sin(kTau * (pitch - 0.6f * pitch * t / length) * t) *
                   Envelope(t, 0.001f, 0.3f * length);
    }
    return Finish(name, std::move(s));
}

// A thin rising plink: a drop of slime letting go.
std::shared_ptr<engine::AudioClip> SlimeDrip() {
    auto s = Buffer(0.18f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.8f * std::sin(kTau * (600.0f + 2400.0f * t) * t) * Envelope(t, 0.002f, 0.07f);
    }
    return Finish("alien_slime_drip", std::move(s));
}

}  // namespace

std::vector<Recipe> SlimeShotSoundRecipes() {
    return {{"spit_ball_burst", SpitBallBurst},
            {"slime_drop_pop", [] { return DropPop("slime_drop_pop", 420.0f, 0.16f, 0xD209u); }},
            {"slime_drop_pop_soft",
             [] { return DropPop("slime_drop_pop_soft", 300.0f, 0.12f, 0xD20Au); }},
            {"alien_slime_drip", SlimeDrip}};
}

}  // namespace soundgen
