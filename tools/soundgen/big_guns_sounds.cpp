// The giant tank's and the drill carrier's sounds: the big tank's deep engine,
// the massive gun's minigun spinning up and down and its double shot, the
// mortar's cough, the captain's taunt from the hatch; the carrier's drilling
// loop, the clank as it stops under the surface and the heave of a soldier
// thrown out.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A slow diesel beat under grinding tracks, a whole number of beats long.
std::shared_ptr<engine::AudioClip> Engine() {
    auto s = Buffer(1.0f);
    Noise n(5701);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.04f * (n.Next() - lp);
        const float beat = 0.55f + 0.45f * std::sin(kTau * 8.0f * t);
        s[i] = beat * (0.6f * std::sin(kTau * 38.0f * t) + 0.3f * std::sin(kTau * 76.0f * t)) +
               1.8f * lp;
    }
    return FinishLoop("big_tank_engine", std::move(s), 0.6f);
}

// The barrels spin: a whine rising (or falling) through a rattle.
std::shared_ptr<engine::AudioClip> Spin(const char* name, bool up, std::uint32_t seed) {
    const float seconds = up ? 1.0f : 0.8f;
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), f = t / seconds;
        const float pitch = up ? 120.0f + 520.0f * f : 640.0f - 520.0f * f;
        phase += kTau * pitch / static_cast<float>(kRate);
        const float rattle = std::sin(phase * 0.25f) > 0.6f ? 0.4f * n.Next() : 0.0f;
        const float level = up ? 0.3f + 0.7f * f : 1.0f - f;
        s[i] = level * (0.6f * std::sin(phase) + rattle);
    }
    return Finish(name, std::move(s), 0.7f);
}

// Two heavy rounds a hair apart.
std::shared_ptr<engine::AudioClip> Minigun() {
    auto s = Buffer(0.16f);
    Noise n(5704);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float a = Envelope(t, 0.001f, 0.03f),
                    b = t > 0.04f ? Envelope(t - 0.04f, 0.001f, 0.03f) : 0.0f;
        s[i] = (a + b) * (0.8f * n.Next() + 0.4f * std::sin(kTau * 150.0f * t));
    }
    return Finish("massive_gun_minigun", std::move(s));
}

// The mortar coughs its shell up: a hollow thump and a rush of air.
std::shared_ptr<engine::AudioClip> Mortar() {
    auto s = Buffer(0.6f);
    Noise n(5705);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.1f * (n.Next() - lp);
        s[i] = 0.9f * std::sin(kTau * (90.0f - 40.0f * t) * t) * Envelope(t, 0.002f, 0.12f) +
               1.4f * lp * Envelope(t, 0.01f, 0.3f);
    }
    return Finish("massive_gun_mortar", std::move(s));
}

// The captain jeers from the hatch.
Recipe Taunt() {
    return SpokenLine("captain_taunt",
                      {{'k', kAH1, kAH2, 150.0f, 0.22f},
                       {'n', kOH1, kOH2, 140.0f, 0.18f},
                       {' ', kAH1, kAH2, 160.0f, 0.16f},
                       {'s', kEE1, kEE2, 150.0f, 0.2f},
                       {'k', kAH1, kAH2, 130.0f, 0.3f}},
                      5706);
}

// Grinding rock and a screaming bit: a loop a whole number of turns long.
std::shared_ptr<engine::AudioClip> Drill() {
    auto s = Buffer(0.5f);
    Noise n(5707);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        const float grind = 0.6f + 0.4f * std::sin(kTau * 24.0f * t);
        s[i] = grind * (0.5f * std::sin(kTau * 220.0f * t) + 0.25f * std::sin(kTau * 330.0f * t)) +
               1.2f * lp * grind;
    }
    return FinishLoop("drill_carrier_drill", std::move(s), 0.6f);
}

// The drill runs down and the body settles with a clank.
std::shared_ptr<engine::AudioClip> Stop() {
    auto s = Buffer(0.7f);
    Noise n(5708);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.5f * std::sin(kTau * (260.0f - 200.0f * t) * t) * Envelope(t, 0.005f, 0.3f) +
               0.7f * std::sin(kTau * 480.0f * t) * Envelope(t, 0.001f, 0.08f) +
               0.3f * n.Next() * Envelope(t, 0.002f, 0.05f);
    }
    return Finish("drill_carrier_stop", std::move(s));
}

// A soldier heaved out of the hatch: a grunt of metal and a whoosh.
std::shared_ptr<engine::AudioClip> Throw() {
    auto s = Buffer(0.35f);
    Noise n(5709);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.15f * (n.Next() - lp);
        s[i] = 0.6f * std::sin(kTau * 120.0f * t) * Envelope(t, 0.002f, 0.06f) +
               1.2f * lp * Envelope(t, 0.04f, 0.15f);
    }
    return Finish("drill_carrier_throw", std::move(s), 0.7f);
}

}  // namespace

std::vector<Recipe> BigGunsSoundRecipes() {
    return {{"big_tank_engine", Engine},
            {"massive_gun_wind_up", [] { return Spin("massive_gun_wind_up", true, 5702); }},
            {"massive_gun_wind_down", [] { return Spin("massive_gun_wind_down", false, 5703); }},
            {"massive_gun_minigun", Minigun},
            {"massive_gun_mortar", Mortar},
            Taunt(),
            {"drill_carrier_drill", Drill},
            {"drill_carrier_stop", Stop},
            {"drill_carrier_throw", Throw}};
}

}  // namespace soundgen
