// The desert oil works: sand pouring away, a splash of quicksand, the hiss and
// roar of a propane tank's jet, and the flap of a flame vent.
#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Grains of noise that thin out: sand running down.
std::shared_ptr<engine::AudioClip> SandPour() {
    auto s = Buffer(0.7f);
    Noise n(0x5A4Du), grains(0x5A4Eu);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.35f * (n.Next() - lp);
        const float density = 0.9f - t;
        const float grain = grains.Next() > 1.0f - 2.0f * std::max(0.05f, density) ? 1.0f : 0.3f;
        s[i] = lp * grain * Envelope(t, 0.01f, 0.3f);
    }
    return Finish("sand_pour", std::move(s), 0.7f);
}

// A thick, low gulp.
std::shared_ptr<engine::AudioClip> QuicksandSplash() {
    auto s = Buffer(0.45f);
    Noise n(0x9A1Cu);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.08f * (n.Next() - lp);
        phase += kTau * (180.0f - 120.0f * std::min(1.0f, t / 0.3f)) / kRate;
        s[i] = (1.5f * lp + 0.5f * std::sin(phase)) * Envelope(t, 0.01f, 0.12f);
    }
    return Finish("quicksand_splash", std::move(s), 0.75f);
}

// A rising hiss over a rumble: gas rushing out of a tank.
std::shared_ptr<engine::AudioClip> PropaneThrust() {
    auto s = Buffer(1.3f);
    Noise n(0x9409u);
    float lp1 = 0.0f, lp2 = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float k = 0.15f + 0.5f * std::min(1.0f, t / 1.2f);
        const float x = n.Next();
        lp1 += k * (x - lp1);
        lp2 += 0.03f * (x - lp2);
        phase += kTau * (55.0f + 40.0f * t) / kRate;
        s[i] = (0.6f * (x - lp1) + 1.2f * lp2 + 0.25f * std::sin(phase)) * Envelope(t, 0.05f, 2.0f);
    }
    return Finish("propane_thrust", std::move(s), 0.8f);
}

// A short flapping burst of flame.
std::shared_ptr<engine::AudioClip> VentFlame() {
    auto s = Buffer(0.5f);
    Noise n(0xF1A3u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.12f * (n.Next() - lp);
        const float flap = 0.6f + 0.4f * std::sin(kTau * 23.0f * t);
        s[i] = lp * flap * Envelope(t, 0.02f, 0.2f);
    }
    return Finish("vent_flame", std::move(s), 0.7f);
}

}  // namespace

std::vector<Recipe> OilSoundRecipes() {
    return {
        {"sand_pour", SandPour},
        {"quicksand_splash", QuicksandSplash},
        {"propane_thrust", PropaneThrust},
        {"vent_flame", VentFlame},
    };
}

}  // namespace soundgen
