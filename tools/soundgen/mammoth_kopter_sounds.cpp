// The helicopter boss's sounds: its heavy rotor's loop, the bomb bay doors
// grinding open, the chaingun's unfolding, its spin, its wind-up, the hum
// while it fires, a shot and the wind-down, the grenade launcher's thump,
// and the blast of a propane tank bursting against the hull.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Two rotors' worth of blades: a deep thump at 9 a second over a heavy
// turbine. The loop is a whole number of thumps long, so it joins cleanly.
std::shared_ptr<engine::AudioClip> Rotor() {
    constexpr float kSeconds = 1.0f, kChops = 9.0f;
    auto s = Buffer(kSeconds);
    Noise n(171);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float phase = std::fmod(t * kChops, 1.0f);
        lp += 0.08f * (n.Next() - lp);
        s[i] = 3.2f * lp * std::exp(-phase * 7.0f) + 0.16f * std::sin(kTau * 42.0f * t) +
               0.05f * std::sin(kTau * 310.0f * t);
    }
    return FinishLoop("mammoth_rotor", std::move(s), 0.8f);
}

// Hydraulics and a grinding rail as the doors part.
std::shared_ptr<engine::AudioClip> BombDoors() {
    auto s = Buffer(1.1f);
    Noise n(172);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float grind = std::fmod(t * 30.0f, 1.0f) < 0.4f ? 1.0f : 0.4f;
        s[i] = (0.35f * n.Next() * grind + 0.25f * std::sin(kTau * (90.0f + 40.0f * t) * t)) *
               Envelope(t, 0.05f, 1.0f);
    }
    return Finish("mammoth_bomb_doors", std::move(s), 0.6f);
}

// A hatch clanks and the gun ratchets down out of the hull.
std::shared_ptr<engine::AudioClip> Intro() {
    auto s = Buffer(2.2f);
    Noise n(173);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float tick = std::fmod(t * 10.0f, 1.0f) < 0.12f ? 1.0f : 0.1f;
        s[i] = 0.45f * n.Next() * tick * Envelope(t, 0.01f, 2.1f) +
               0.5f * n.Next() * Envelope(t, 0.001f, 0.08f);
    }
    return Finish("mammoth_chaingun_intro", std::move(s), 0.6f);
}

// The barrels starting to turn: a whine that climbs.
std::shared_ptr<engine::AudioClip> Spin() {
    auto s = Buffer(1.6f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (120.0f + 500.0f * t) / static_cast<float>(kRate);
        s[i] = 0.35f * std::sin(phase) * Envelope(t, 0.1f, 1.4f);
    }
    return Finish("mammoth_chaingun_spin", std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> WindUp() {
    auto s = Buffer(0.8f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (200.0f + 900.0f * t) / static_cast<float>(kRate);
        s[i] = 0.4f * std::sin(phase) * Envelope(t, 0.05f, 0.7f);
    }
    return Finish("mammoth_chaingun_windup", std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> WindDown() {
    auto s = Buffer(0.9f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (900.0f - 800.0f * t) / static_cast<float>(kRate);
        s[i] = 0.4f * std::sin(phase) * Envelope(t, 0.01f, 0.85f);
    }
    return Finish("mammoth_chaingun_winddown", std::move(s), 0.5f);
}

// The steady hum of the spinning barrels; a whole number of cycles long.
std::shared_ptr<engine::AudioClip> Hum() {
    auto s = Buffer(0.5f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.3f * std::sin(kTau * 220.0f * t) + 0.15f * std::sin(kTau * 660.0f * t);
    }
    return FinishLoop("mammoth_chaingun_hum", std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> Shot() {
    auto s = Buffer(0.18f);
    Noise n(174);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.8f * n.Next() * Envelope(t, 0.001f, 0.06f) +
               0.4f * std::sin(kTau * (140.0f - 300.0f * t) * t) * Envelope(t, 0.001f, 0.12f);
    }
    return Finish("mammoth_chaingun_shot", std::move(s));
}

std::shared_ptr<engine::AudioClip> Throw() {
    auto s = Buffer(0.35f);
    Noise n(175);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.7f * std::sin(kTau * (80.0f - 60.0f * t) * t) * Envelope(t, 0.002f, 0.2f) +
               0.3f * n.Next() * Envelope(t, 0.001f, 0.05f);
    }
    return Finish("mammoth_launcher_throw", std::move(s), 0.7f);
}

// A propane tank bursting on the hull: a roaring blast and torn metal.
std::shared_ptr<engine::AudioClip> PropaneHit() {
    auto s = Buffer(1.4f);
    Noise n(176);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        const float tear = std::sin(kTau * (500.0f + 120.0f * std::sin(kTau * 17.0f * t)) * t);
        s[i] = 1.4f * lp * Envelope(t, 0.002f, 1.2f) +
               0.6f * std::sin(kTau * (50.0f - 20.0f * t) * t) * Envelope(t, 0.002f, 0.6f) +
               0.2f * tear * Envelope(t, 0.1f, 0.8f);
    }
    return Finish("mammoth_propane_hit", std::move(s));
}

}  // namespace

std::vector<Recipe> MammothKopterSoundRecipes() {
    return {{"mammoth_rotor", Rotor},
            {"mammoth_bomb_doors", BombDoors},
            {"mammoth_chaingun_intro", Intro},
            {"mammoth_chaingun_spin", Spin},
            {"mammoth_chaingun_windup", WindUp},
            {"mammoth_chaingun_winddown", WindDown},
            {"mammoth_chaingun_hum", Hum},
            {"mammoth_chaingun_shot", Shot},
            {"mammoth_launcher_throw", Throw},
            {"mammoth_propane_hit", PropaneHit}};
}

}  // namespace soundgen
