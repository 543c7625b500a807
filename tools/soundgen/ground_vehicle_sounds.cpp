// The tank's sounds: its engine rolling, turning and settling, its tracks
// landing, the cannon's boom, the chaingun winding up, firing and winding
// down, a rocket leaving its hole, the soldier launcher's throw, the hatch's
// creak, the grenade lobbed from it and the wreck's blast.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A low engine growl with a clatter of tracks at `rate` a second.
std::vector<float> Engine(float seconds, float hz, float rate, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float growl = 0.5f * std::sin(kTau * hz * t) + 0.25f * std::sin(kTau * 2.0f * hz * t);
        const float clatter =
            std::fmod(t * rate, 1.0f) < 0.2f ? 0.35f * n.Next() : 0.05f * n.Next();
        s[i] = growl + clatter;
    }
    return s;
}

std::shared_ptr<engine::AudioClip> Rolling() {
    return Finish("tank_engine_rolling", Engine(0.6f, 48.0f, 14.0f, 57), 0.7f);
}

std::shared_ptr<engine::AudioClip> Turning() {
    auto s = Engine(0.55f, 40.0f, 22.0f, 58);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 0.6f + 0.4f * std::sin(kTau * 3.0f * T(i));
    return Finish("tank_turn", std::move(s), 0.6f);
}

std::shared_ptr<engine::AudioClip> Settle() {
    auto s = Engine(0.35f, 36.0f, 8.0f, 59);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= Envelope(T(i), 0.01f, 0.15f);
    return Finish("tank_settle", std::move(s), 0.5f);
}

// A heavy thud with a metal ring.
std::shared_ptr<engine::AudioClip> Land() {
    auto s = Buffer(0.5f);
    Noise n(60);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = (0.7f * std::sin(kTau * (70.0f - 40.0f * t) * t) + 0.4f * n.Next()) *
                   Envelope(t, 0.002f, 0.12f) +
               0.2f * std::sin(kTau * 420.0f * t) * Envelope(t, 0.002f, 0.25f);
    }
    return Finish("tank_land", std::move(s));
}

// A cannon's boom: a falling low tone under a burst of noise.
std::shared_ptr<engine::AudioClip> Cannon() {
    auto s = Buffer(0.8f);
    Noise n(61);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.8f * std::sin(kTau * (90.0f - 50.0f * t) * t) * Envelope(t, 0.001f, 0.25f) +
               0.6f * n.Next() * Envelope(t, 0.001f, 0.08f);
    }
    return Finish("tank_cannon", std::move(s));
}

// The chaingun's barrel spinning up (rising) or down (falling).
std::shared_ptr<engine::AudioClip> Wind(const char* name, bool up) {
    auto s = Buffer(0.7f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), k = up ? t / 0.7f : 1.0f - t / 0.7f;
        phase += kTau * (120.0f + 500.0f * k) / static_cast<float>(kRate);
        s[i] = 0.5f * std::sin(phase) * (std::sin(phase * 0.25f) > 0.0f ? 1.0f : 0.6f);
    }
    return Finish(name, std::move(s), 0.6f);
}

std::shared_ptr<engine::AudioClip> ChaingunShot() {
    auto s = Buffer(0.09f);
    Noise n(62);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = (0.7f * n.Next() + 0.3f * std::sin(kTau * 180.0f * t)) * Envelope(t, 0.001f, 0.025f);
    }
    return Finish("tank_chaingun_shot", std::move(s));
}

// A rocket leaving: a hiss that rises.
std::shared_ptr<engine::AudioClip> Rocket() {
    auto s = Buffer(0.5f);
    Noise n(63);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += (0.2f + 0.6f * t) * (n.Next() - lp);
        s[i] = lp * Envelope(t, 0.02f, 0.2f);
    }
    return Finish("tank_rocket", std::move(s));
}

// The launcher's throw: a spring's twang and a whoosh.
std::shared_ptr<engine::AudioClip> Launch() {
    auto s = Buffer(0.35f);
    Noise n(64);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.5f * std::sin(kTau * (260.0f - 300.0f * t) * t) * Envelope(t, 0.002f, 0.1f) +
               0.3f * n.Next() * Envelope(t, 0.05f, 0.1f);
    }
    return Finish("tank_launch", std::move(s));
}

std::shared_ptr<engine::AudioClip> Hatch() {
    auto s = Buffer(0.25f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.5f * std::sin(kTau * (600.0f + 300.0f * std::sin(kTau * 9.0f * t)) * t) *
               Envelope(t, 0.01f, 0.1f);
    }
    return Finish("tank_hatch", std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> GrenadeThrow() {
    auto s = Buffer(0.15f);
    Noise n(65);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = n.Next() * Envelope(T(i), 0.03f, 0.05f);
    return Finish("tank_grenade_throw", std::move(s), 0.5f);
}

// The wreck: a long rumbling blast.
std::shared_ptr<engine::AudioClip> Wreck() {
    auto s = Buffer(1.2f);
    Noise n(66);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.08f * (n.Next() - lp);
        s[i] =
            (4.0f * lp + 0.3f * n.Next() * Envelope(t, 0.001f, 0.05f)) * Envelope(t, 0.002f, 0.45f);
    }
    return Finish("tank_wreck", std::move(s));
}

}  // namespace

std::vector<Recipe> GroundVehicleSoundRecipes() {
    return {{"tank_engine_rolling", Rolling},
            {"tank_turn", Turning},
            {"tank_settle", Settle},
            {"tank_land", Land},
            {"tank_cannon", Cannon},
            {"chaingun_wind_up", [] { return Wind("chaingun_wind_up", true); }},
            {"chaingun_wind_down", [] { return Wind("chaingun_wind_down", false); }},
            {"tank_chaingun_shot", ChaingunShot},
            {"tank_rocket", Rocket},
            {"tank_launch", Launch},
            {"tank_hatch", Hatch},
            {"tank_grenade_throw", GrenadeThrow},
            {"tank_wreck", Wreck}};
}

}  // namespace soundgen
