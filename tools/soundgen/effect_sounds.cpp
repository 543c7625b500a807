// The sounds of effects: explosions of every size, the small pop of a burst, slime
// splats, blood squirts, breaking glass, a gib landing, the thud of a ground
// wave's step, and the blocks breaking (earth crumbling, brick cracking, wood
// splintering) or knocked, a helicopter's rotor and its strike, the truck's
// brakes and landing, a zipline's pulley and the hell portal's hum, opening,
// spawning and lightning, a pickup's bounce and a coin's ding.
#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Noise through a low-pass that closes from `bright` to `dark`, with a sub thump.
std::shared_ptr<engine::AudioClip> Blast(const char* name, float seconds, std::uint32_t seed,
                                         float bright, float dark, float decay, float thumpHz) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp1 = 0.0f, lp2 = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float k = dark + bright * std::exp(-t / 0.12f);
        lp1 += k * (n.Next() - lp1);
        lp2 += k * (lp1 - lp2);
        phase += kTau * (thumpHz * (1.0f - 0.6f * std::min(1.0f, t / 0.4f))) / kRate;
        s[i] =
            lp2 * Envelope(t, 0.004f, decay) + 0.7f * std::sin(phase) * Envelope(t, 0.003f, 0.18f);
    }
    return Finish(name, std::move(s));
}

std::shared_ptr<engine::AudioClip> Splat(const char* name, float seconds, std::uint32_t seed,
                                         float hz) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        phase += kTau * (hz + 200.0f * std::sin(kTau * 18.0f * t)) / kRate;
        s[i] = (0.8f * lp + 0.4f * std::sin(phase)) * Envelope(t, 0.003f, seconds * 0.3f);
    }
    return Finish(name, std::move(s));
}

std::shared_ptr<engine::AudioClip> Glass() {
    auto s = Buffer(0.6f);
    Noise n(0x61A55u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        float v = 0.3f * n.Next() * Envelope(t, 0.001f, 0.03f);
        for (int k = 0; k < 5; ++k) {
            const float start = 0.02f * static_cast<float>(k * k);
            if (t < start) continue;
            const float hz = 2600.0f + 900.0f * static_cast<float>(k);
            v += 0.3f * std::sin(kTau * hz * (t - start)) * Envelope(t - start, 0.001f, 0.08f);
        }
        s[i] = v;
    }
    return Finish("glass", std::move(s));
}

std::shared_ptr<engine::AudioClip> Thud(const char* name, float hz, float seconds,
                                        std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.1f * (n.Next() - lp);
        phase += kTau * hz * (1.0f - 0.5f * t / seconds) / kRate;
        s[i] = (std::sin(phase) + 0.5f * lp) * Envelope(t, 0.002f, seconds * 0.25f);
    }
    return Finish(name, std::move(s));
}

// A helicopter's rotor, for looping: low noise chopped by the blades twelve
// times a second over a turbine hum, a whole number of chops long.
std::shared_ptr<engine::AudioClip> Rotor() {
    auto s = Buffer(1.0f);
    Noise n(0x4E11u);
    float lp1 = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp1 += 0.08f * (n.Next() - lp1);
        lp2 += 0.08f * (lp1 - lp2);
        const float chop = 0.5f - 0.5f * std::cos(kTau * 12.0f * t);
        s[i] = 1.6f * lp2 * chop * chop + 0.12f * std::sin(kTau * 110.0f * t);
    }
    return Finish("helicopter_rotor", std::move(s));
}

// A pulley running down a cable, for looping: bright hiss over a whine that
// wobbles a whole number of times a second.
std::shared_ptr<engine::AudioClip> Slide() {
    auto s = Buffer(1.0f);
    Noise n(0x2191u);
    float lp = 0.0f, hp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.5f * (n.Next() - lp);
        hp = lp - hp * 0.2f;
        const float whine = std::sin(kTau * (880.0f * t + 3.0f * std::sin(kTau * 6.0f * t)));
        s[i] = 0.35f * hp + 0.25f * whine;
    }
    return Finish("zipline_slide", std::move(s));
}

// The hell portal's hum, for looping: two low tones beating over dark noise.
std::shared_ptr<engine::AudioClip> PortalHum() {
    auto s = Buffer(1.0f);
    Noise n(0x9011u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.03f * (n.Next() - lp);
        s[i] = 0.5f * std::sin(kTau * 55.0f * t) + 0.4f * std::sin(kTau * 57.0f * t) + 2.0f * lp;
    }
    return Finish("portal_hum", std::move(s));
}

// A jet pack's thrust, for looping: a rushing roar of low-passed noise over a
// burner's hum, a whole number of its flutters long.
std::shared_ptr<engine::AudioClip> JetpackThrust() {
    auto s = Buffer(1.0f);
    Noise n(0x7E7Au);
    float lp1 = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp1 += 0.25f * (n.Next() - lp1);
        lp2 += 0.05f * (n.Next() - lp2);
        const float flutter = 0.8f + 0.2f * std::sin(kTau * 20.0f * t);
        s[i] = (0.9f * lp1 + 1.4f * lp2) * flutter + 0.08f * std::sin(kTau * 75.0f * t);
    }
    return Finish("jetpack_thrust", std::move(s));
}

// A damaged pack coughing: bursts of rough noise with gaps between them, for
// looping while the warning lasts.
std::shared_ptr<engine::AudioClip> JetpackWarning() {
    auto s = Buffer(0.6f);
    Noise n(0x5C06u);
    float lp = 0.0f;
    const float bursts[] = {0.0f, 0.09f, 0.21f, 0.27f, 0.4f, 0.52f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.3f * (n.Next() - lp);
        float env = 0.0f;
        for (float b : bursts)
            if (t >= b) env = std::max(env, Envelope(t - b, 0.004f, 0.05f));
        s[i] = 1.6f * lp * env;
    }
    return Finish("jetpack_warning", std::move(s));
}

// A pack running wild, for looping: a shrill whine that wavers over the roar.
std::shared_ptr<engine::AudioClip> JetpackCrash() {
    auto s = Buffer(1.0f);
    Noise n(0xC2A5u);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        phase += kTau * (620.0f + 90.0f * std::sin(kTau * 3.0f * t)) / kRate;
        s[i] = 1.1f * lp + 0.25f * std::sin(phase);
    }
    return Finish("jetpack_crash", std::move(s));
}

// Two bright partials a fifth apart ringing down: a coin taken.
std::shared_ptr<engine::AudioClip> CoinDing() {
    auto s = Buffer(0.35f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float hz = t < 0.05f ? 1568.0f : 2093.0f;
        s[i] = 0.6f * std::sin(kTau * hz * t) * Envelope(t, 0.002f, 0.12f) +
               0.2f * std::sin(kTau * 3.0f * hz * t) * Envelope(t, 0.001f, 0.04f);
    }
    return Finish("coin", std::move(s));
}

}  // namespace

std::vector<Recipe> EffectRecipes() {
    return {
        {"explosion_small",
         [] { return Blast("explosion_small", 0.6f, 0x5A11u, 0.3f, 0.05f, 0.12f, 90.0f); }},
        {"explosion_big",
         [] { return Blast("explosion_big", 1.6f, 0xB16Bu, 0.22f, 0.015f, 0.45f, 55.0f); }},
        {"explosion_huge",
         [] { return Blast("explosion_huge", 2.2f, 0x4A6Eu, 0.2f, 0.01f, 0.7f, 42.0f); }},
        {"explosion_massive",
         [] { return Blast("explosion_massive", 3.0f, 0x3A55u, 0.18f, 0.008f, 1.0f, 35.0f); }},
        {"slime_explosion", [] { return Splat("slime_explosion", 0.9f, 0x511Eu, 160.0f); }},
        {"slime_splat", [] { return Splat("slime_splat", 0.4f, 0x5147u, 260.0f); }},
        {"blood_squirt", [] { return Splat("blood_squirt", 0.35f, 0xB100u, 420.0f); }},
        {"glass", Glass},
        {"gib_bounce", [] { return Thud("gib_bounce", 180.0f, 0.12f, 0x61B0u); }},
        {"wave_step", [] { return Thud("wave_step", 70.0f, 0.25f, 0x3A7Eu); }},
        {"block_crumble",
         [] { return Blast("block_crumble", 0.45f, 0xC0BBu, 0.12f, 0.02f, 0.1f, 60.0f); }},
        {"block_crack",
         [] { return Blast("block_crack", 0.35f, 0xB21Cu, 0.45f, 0.08f, 0.06f, 120.0f); }},
        {"block_splinter", [] { return Splat("block_splinter", 0.3f, 0x3D0Du, 700.0f); }},
        {"block_knock", [] { return Thud("block_knock", 140.0f, 0.1f, 0x4B0Cu); }},
        {"helicopter_rotor", Rotor},
        {"helicopter_rotor_hit",
         [] { return Splat("helicopter_rotor_hit", 0.3f, 0x4E17u, 620.0f); }},
        {"truck_stop", [] { return Blast("truck_stop", 0.5f, 0x7B0Cu, 0.5f, 0.15f, 0.1f, 90.0f); }},
        {"truck_land", [] { return Thud("truck_land", 60.0f, 0.35f, 0x7A1Du); }},
        {"zipline_slide", Slide},
        {"portal_hum", PortalHum},
        {"portal_open",
         [] { return Blast("portal_open", 2.0f, 0x90E4u, 0.1f, 0.01f, 0.8f, 30.0f); }},
        {"portal_spawn",
         [] { return Blast("portal_spawn", 1.2f, 0x9055u, 0.08f, 0.02f, 0.4f, 45.0f); }},
        {"portal_lightning",
         [] { return Blast("portal_lightning", 0.5f, 0x9017u, 0.9f, 0.2f, 0.08f, 160.0f); }},
        {"jetpack_thrust", JetpackThrust},
        {"jetpack_warning", JetpackWarning},
        {"jetpack_crash", JetpackCrash},
        {"pickup_bounce", [] { return Thud("pickup_bounce", 320.0f, 0.06f, 0x91C4u); }},
        {"coin", CoinDing},
    };
}

}  // namespace soundgen
