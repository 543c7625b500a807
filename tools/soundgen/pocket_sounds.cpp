// The sounds of the pocketed specials: the remote-control car's little engine
// (for looping; its pitch follows the car's speed) and the airstrike marker's
// pop as it calls the salvo in.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A small two-stroke engine: a buzzing pulse at 45 firings a second with a
// rattle, a whole number of its cycles long so that it loops.
std::shared_ptr<engine::AudioClip> RcCarEngine() {
    auto s = Buffer(1.0f);
    Noise n(0xCA12u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        const float firing = std::fmod(45.0f * t, 1.0f);
        const float pulse = firing < 0.3f ? 1.0f - firing / 0.3f : 0.0f;
        s[i] = 0.55f * pulse + 0.25f * std::sin(kTau * 90.0f * t) +
               0.15f * std::sin(kTau * 270.0f * t) + 0.25f * lp * pulse;
    }
    return FinishLoop("rc_car_engine", std::move(s));
}

// The marker going off: a hollow pop and a hiss of smoke.
std::shared_ptr<engine::AudioClip> AirstrikeMarker() {
    auto s = Buffer(0.5f);
    Noise n(0xA125u);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.5f * (n.Next() - lp);
        phase += kTau * (320.0f - 200.0f * t) / kRate;
        s[i] = 0.7f * std::sin(phase) * Envelope(t, 0.002f, 0.08f) +
               0.35f * lp * Envelope(t, 0.02f, 0.4f);
    }
    return Finish("airstrike_marker", std::move(s));
}

}  // namespace

std::vector<Recipe> PocketSoundRecipes() {
    return {{"rc_car_engine", RcCarEngine}, {"airstrike_marker", AirstrikeMarker}};
}

}  // namespace soundgen
