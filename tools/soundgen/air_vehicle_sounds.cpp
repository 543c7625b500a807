// The enemy helicopter's sounds: its rotor's loop, a bomb leaving the rack,
// the door sliding open as a soldier drops, the whine of a helicopter shot
// down and the crash of its wreck into the ground.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Blades chopping the air: a thump at 14 a second over a low turbine hum. The
// loop is a whole number of thumps long, so it joins without a click.
std::shared_ptr<engine::AudioClip> Rotor() {
    constexpr float kSeconds = 0.5f, kChops = 14.0f;
    auto s = Buffer(kSeconds);
    Noise n(71);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float phase = std::fmod(t * kChops, 1.0f);
        lp += 0.12f * (n.Next() - lp);
        const float chop = std::exp(-phase * 9.0f);
        s[i] = 2.6f * lp * chop + 0.12f * std::sin(kTau * 56.0f * t) +
               0.05f * std::sin(kTau * 420.0f * t);
    }
    return FinishLoop("kopter_rotor", std::move(s), 0.7f);
}

// A latch's clack and a short whistle as the bomb falls away.
std::shared_ptr<engine::AudioClip> BombDrop() {
    auto s = Buffer(0.4f);
    Noise n(72);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.6f * n.Next() * Envelope(t, 0.001f, 0.02f) +
               0.3f * std::sin(kTau * (1400.0f - 1600.0f * t) * t) * Envelope(t, 0.05f, 0.25f);
    }
    return Finish("kopter_bomb_drop", std::move(s), 0.6f);
}

// The door runs along its rail.
std::shared_ptr<engine::AudioClip> Drop() {
    auto s = Buffer(0.3f);
    Noise n(73);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float rattle = std::fmod(t * 40.0f, 1.0f) < 0.3f ? 1.0f : 0.3f;
        s[i] = (0.4f * n.Next() * rattle + 0.2f * std::sin(kTau * 160.0f * t)) *
               Envelope(t, 0.01f, 0.15f);
    }
    return Finish("kopter_drop", std::move(s), 0.5f);
}

// Hit and going down: a bang, then the engine's whine falling away.
std::shared_ptr<engine::AudioClip> Hit() {
    auto s = Buffer(1.2f);
    Noise n(74);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (900.0f - 600.0f * t) / static_cast<float>(kRate);
        s[i] = 0.7f * n.Next() * Envelope(t, 0.001f, 0.1f) +
               0.35f * std::sin(phase) * Envelope(t, 0.05f, 1.0f);
    }
    return Finish("kopter_hit", std::move(s));
}

// The wreck meets the ground: a deep thud, tearing metal and debris.
std::shared_ptr<engine::AudioClip> Crash() {
    auto s = Buffer(0.9f);
    Noise n(75);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float scrape = std::sin(kTau * (300.0f + 80.0f * std::sin(kTau * 13.0f * t)) * t);
        s[i] = 0.8f * std::sin(kTau * (60.0f - 30.0f * t) * t) * Envelope(t, 0.002f, 0.3f) +
               0.5f * n.Next() * Envelope(t, 0.002f, 0.2f) +
               0.25f * scrape * Envelope(t, 0.05f, 0.5f);
    }
    return Finish("kopter_crash", std::move(s));
}

}  // namespace

std::vector<Recipe> AirVehicleSoundRecipes() {
    return {{"kopter_rotor", Rotor},
            {"kopter_bomb_drop", BombDrop},
            {"kopter_drop", Drop},
            {"kopter_hit", Hit},
            {"kopter_crash", Crash}};
}

}  // namespace soundgen
