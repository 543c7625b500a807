// Satchel charges and the grenades that stick: a wet slap as a charge sticks,
// a canvas thump as it bounces, the blasts of the satchel, the turkey and the
// rolling bomb, and the hologram's switching on, hum and switching off.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Low-passed noise with a fall in pitch: the body of a blast of `seconds`,
// `lowness` (0 to 1) the share of its rumble.
std::vector<float> Blast(float seconds, std::uint32_t seed, float lowness, float decay) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float x = n.Next();
        lp += (0.25f - 0.2f * lowness) * (x - lp);
        lp2 += 0.02f * (lp - lp2);
        s[i] = (lp * (1.0f - lowness) + 4.0f * lp2 * lowness) * Envelope(t, 0.002f, decay) +
               0.5f * std::sin(kTau * (70.0f - 30.0f * t) * t) * Envelope(t, 0.004f, decay * 0.8f);
    }
    return s;
}

// A sticky slap: a short burst through a falling resonance.
std::shared_ptr<engine::AudioClip> Stick(const std::string& name, std::uint32_t seed, float f) {
    auto s = Buffer(0.18f);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.3f * (n.Next() - lp);
        s[i] = 0.9f * lp * Envelope(t, 0.001f, 0.03f) +
               0.4f * std::sin(kTau * (f - 2.0f * f * t) * t) * Envelope(t, 0.001f, 0.05f);
    }
    return Finish(name, std::move(s));
}

// A dull canvas thump.
std::shared_ptr<engine::AudioClip> Bounce(const std::string& name, std::uint32_t seed, float f) {
    auto s = Buffer(0.14f);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.1f * (n.Next() - lp);
        s[i] = 1.2f * lp * Envelope(t, 0.001f, 0.03f) +
               0.5f * std::sin(kTau * f * t) * Envelope(t, 0.001f, 0.04f);
    }
    return Finish(name, std::move(s));
}

std::shared_ptr<engine::AudioClip> SatchelBlast() {
    return Finish("satchel_blast", Blast(1.1f, 0x5A7Cu, 0.5f, 0.35f));
}

// The turkey's blast: longer, lower, with a second crack as the fire wave goes.
std::shared_ptr<engine::AudioClip> TurkeyBlast() {
    auto s = Blast(1.8f, 0x7E4Bu, 0.75f, 0.6f);
    Noise n(0x7E4Cu);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i) - 0.25f;
        if (t > 0.0f) s[i] += 0.6f * n.Next() * Envelope(t, 0.002f, 0.12f);
    }
    return Finish("turkey_blast", std::move(s));
}

// The rolling bomb's blast: a sharp crack and a rattle running away.
std::shared_ptr<engine::AudioClip> BombBlast() {
    auto s = Blast(1.0f, 0xB0B1u, 0.35f, 0.3f);
    Noise n(0xB0B2u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float rattle = std::sin(kTau * 14.0f * t) > 0.6f ? 1.0f : 0.0f;
        s[i] += 0.25f * rattle * n.Next() * Envelope(t, 0.05f, 0.4f);
    }
    return Finish("bomb_blast", std::move(s));
}

// The hologram switching on: a rising chirp through a shimmer.
std::shared_ptr<engine::AudioClip> HologramOn() {
    auto s = Buffer(0.5f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (300.0f + 1800.0f * t) / kRate;
        s[i] = 0.6f * std::sin(phase) * (0.7f + 0.3f * std::sin(kTau * 30.0f * t)) *
               Envelope(t, 0.02f, 0.3f);
    }
    return Finish("hologram_on", std::move(s));
}

// Switching off: the chirp falling away.
std::shared_ptr<engine::AudioClip> HologramOff() {
    auto s = Buffer(0.6f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (1200.0f - 1500.0f * t) / kRate;
        s[i] = 0.6f * std::sin(phase) * Envelope(t, 0.005f, 0.25f);
    }
    return Finish("hologram_off", std::move(s));
}

// The projection's electric hum.
std::shared_ptr<engine::AudioClip> HologramHum() {
    auto s = Buffer(1.2f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = (0.5f * std::sin(kTau * 120.0f * t) + 0.25f * std::sin(kTau * 240.0f * t) +
                0.1f * std::sin(kTau * 1800.0f * t)) *
               Envelope(t, 0.1f, 0.7f);
    }
    return Finish("hologram_hum", std::move(s), 0.6f);
}

}  // namespace

std::vector<Recipe> SatchelSoundRecipes() {
    return {{"satchel_stick", [] { return Stick("satchel_stick", 0x5710u, 500.0f); }},
            {"sticky_grenade_stick", [] { return Stick("sticky_grenade_stick", 0x5711u, 800.0f); }},
            {"satchel_bounce", [] { return Bounce("satchel_bounce", 0x5B01u, 180.0f); }},
            {"bomb_bounce", [] { return Bounce("bomb_bounce", 0xB0B3u, 320.0f); }},
            {"satchel_blast", SatchelBlast},
            {"turkey_blast", TurkeyBlast},
            {"bomb_blast", BombBlast},
            {"hologram_on", HologramOn},
            {"hologram_off", HologramOff},
            {"hologram_hum", HologramHum}};
}

}  // namespace soundgen
