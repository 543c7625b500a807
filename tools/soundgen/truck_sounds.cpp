// The trucks' sounds: a wheeled engine's drone, its idle as it stops, a
// soldier jumping off the back (a tailgate's clank and boots on the ground),
// the artillery gun's thump and the dump truck's bed grinding up.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A diesel drone: a buzz at `hz` with a little noise, no track clatter.
std::vector<float> Drone(float seconds, float hz, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float saw = 2.0f * std::fmod(hz * t, 1.0f) - 1.0f;
        s[i] = 0.4f * saw + 0.3f * std::sin(kTau * 0.5f * hz * t) + 0.08f * n.Next();
    }
    return s;
}

std::shared_ptr<engine::AudioClip> Engine() {
    return Finish("truck_engine", Drone(0.7f, 62.0f, 571), 0.6f);
}

std::shared_ptr<engine::AudioClip> Settle() {
    auto s = Drone(0.4f, 50.0f, 572);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= Envelope(T(i), 0.01f, 0.18f);
    return Finish("truck_settle", std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> Drop() {
    auto s = Buffer(0.35f);
    Noise n(573);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float clank = 0.5f * std::sin(kTau * 640.0f * t) * Envelope(t, 0.001f, 0.05f);
        const float thud = t > 0.18f ? 0.6f * n.Next() * Envelope(t - 0.18f, 0.002f, 0.04f) : 0.0f;
        s[i] = clank + thud;
    }
    return Finish("truck_drop", std::move(s), 0.6f);
}

std::shared_ptr<engine::AudioClip> Artillery() {
    auto s = Buffer(0.9f);
    Noise n(574);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.1f * (n.Next() - lp);
        s[i] = (0.8f * std::sin(kTau * (55.0f - 25.0f * t) * t) + 3.0f * lp) *
               Envelope(t, 0.002f, 0.3f);
    }
    return Finish("artillery_fire", std::move(s));
}

std::shared_ptr<engine::AudioClip> Tip() {
    auto s = Buffer(0.8f);
    Noise n(575);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float grind = std::sin(kTau * (90.0f + 60.0f * t) * t);
        s[i] = (0.4f * grind + 0.2f * n.Next()) * Envelope(t, 0.05f, 0.4f);
    }
    return Finish("dump_truck_tip", std::move(s), 0.5f);
}

}  // namespace

std::vector<Recipe> TruckSoundRecipes() {
    return {{"truck_engine", Engine},
            {"truck_settle", Settle},
            {"truck_drop", Drop},
            {"artillery_fire", Artillery},
            {"dump_truck_tip", Tip}};
}

}  // namespace soundgen
