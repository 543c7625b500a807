// The traps: a mine's click, spikes going through a body, barbed wire biting.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A dry metal click with a short ring: a pressure plate giving way.
std::shared_ptr<engine::AudioClip> MineClick() {
    auto s = Buffer(0.12f);
    Noise n(0x3C11u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.7f * n.Next() * Envelope(t, 0.0005f, 0.006f) +
               0.35f * std::sin(kTau * 2400.0f * t) * Envelope(t, 0.001f, 0.04f);
    }
    return Finish("mine_click", std::move(s));
}

// A wet thud over a scrape of iron.
std::shared_ptr<engine::AudioClip> SpikesImpale() {
    auto s = Buffer(0.45f);
    Noise n(0x5917u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.08f * (n.Next() - lp);
        s[i] = 1.4f * lp * Envelope(t, 0.003f, 0.12f) +
               0.25f * std::sin(kTau * (900.0f - 500.0f * t) * t) * Envelope(t, 0.002f, 0.2f);
    }
    return Finish("spikes_impale", std::move(s));
}

// A short bright rasp.
std::shared_ptr<engine::AudioClip> WireCut() {
    auto s = Buffer(0.2f);
    Noise n(0xB1A3u);
    float hp = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float x = n.Next();
        hp = 0.9f * (hp + x - prev);
        prev = x;
        s[i] = 0.6f * hp * Envelope(t, 0.002f, 0.07f);
    }
    return Finish("barbed_wire_cut", std::move(s));
}

// A low grinding rumble: a boulder rolling over stone.
std::shared_ptr<engine::AudioClip> BoulderRoll() {
    auto s = Buffer(0.5f);
    Noise n(0xB01Du);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.03f * (n.Next() - lp);
        s[i] = 2.5f * lp * (0.7f + 0.3f * std::sin(kTau * 9.0f * t)) * Envelope(t, 0.05f, 0.3f);
    }
    return Finish("boulder_roll", std::move(s));
}

// A heavy crack and falling rubble.
std::shared_ptr<engine::AudioClip> BoulderBreak() {
    auto s = Buffer(0.8f);
    Noise n(0xB8EAu);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.12f * (n.Next() - lp);
        s[i] =
            1.6f * lp * Envelope(t, 0.002f, 0.25f) + 0.4f * n.Next() * Envelope(t, 0.001f, 0.02f);
    }
    return Finish("boulder_break", std::move(s));
}

// A shrill rasp of teeth biting.
std::shared_ptr<engine::AudioClip> SawGrind() {
    auto s = Buffer(0.15f);
    Noise n(0x5A61u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = (0.4f * n.Next() + 0.4f * std::sin(kTau * 1800.0f * t)) * Envelope(t, 0.002f, 0.06f);
    }
    return Finish("saw_grind", std::move(s));
}

// A ringing clank: a loose blade hitting the ground.
std::shared_ptr<engine::AudioClip> SawBounce() {
    auto s = Buffer(0.3f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = (0.5f * std::sin(kTau * 1250.0f * t) + 0.3f * std::sin(kTau * 1870.0f * t)) *
               Envelope(t, 0.001f, 0.1f);
    }
    return Finish("saw_bounce", std::move(s));
}

// A blade snapping into pieces.
std::shared_ptr<engine::AudioClip> SawBreak() {
    auto s = Buffer(0.4f);
    Noise n(0x5B8Eu);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = (0.8f * n.Next() * Envelope(t, 0.001f, 0.05f) +
                0.3f * std::sin(kTau * 900.0f * t) * Envelope(t, 0.002f, 0.15f));
    }
    return Finish("saw_break", std::move(s));
}

// A sharp metal snap: a spike springing out of its sheath.
std::shared_ptr<engine::AudioClip> SpikesSpring() {
    auto s = Buffer(0.18f);
    Noise n(0x5791u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.6f * n.Next() * Envelope(t, 0.0005f, 0.015f) +
               0.4f * std::sin(kTau * (1400.0f + 2000.0f * t) * t) * Envelope(t, 0.001f, 0.06f);
    }
    return Finish("spikes_spring", std::move(s));
}

// A slow scrape down: the spike sliding back in.
std::shared_ptr<engine::AudioClip> SpikesRetract() {
    auto s = Buffer(0.6f);
    Noise n(0x5792u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        s[i] = 0.7f * lp * Envelope(t, 0.05f, 0.3f);
    }
    return Finish("spikes_retract", std::move(s));
}

}  // namespace

std::vector<Recipe> TrapSoundRecipes() {
    return {{"mine_click", MineClick},       {"spikes_impale", SpikesImpale},
            {"barbed_wire_cut", WireCut},    {"boulder_roll", BoulderRoll},
            {"boulder_break", BoulderBreak}, {"saw_grind", SawGrind},
            {"saw_bounce", SawBounce},       {"saw_break", SawBreak},
            {"spikes_spring", SpikesSpring}, {"spikes_retract", SpikesRetract}};
}

}  // namespace soundgen
