// The village's sounds: the dull thump of sand soaking up a shot, a tent's cloth
// tearing, the rattle of explosive ammunition cooking off in a crate and the
// crack of a statue breaking.
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Low noise with a soft body: sand taking a hit.
std::shared_ptr<engine::AudioClip> SandThud() {
    auto s = Buffer(0.25f);
    Noise n(0x5A4Du);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.06f * (n.Next() - lp);
        phase += kTau * 90.0f / kRate;
        s[i] = (1.6f * lp + 0.5f * std::sin(phase)) * Envelope(t, 0.003f, 0.06f);
    }
    return Finish("block_sand_thud", std::move(s));
}

// Bright noise in ragged bursts: cloth ripping.
std::shared_ptr<engine::AudioClip> TentTear() {
    auto s = Buffer(0.7f);
    Noise n(0x7E47u);
    float hp = 0.0f, last = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float v = n.Next();
        hp = 0.9f * (hp + v - last);
        last = v;
        const float rag =
            0.5f + 0.5f * std::sin(kTau * 23.0f * t + 3.0f * std::sin(kTau * 7.0f * t));
        s[i] = 0.6f * hp * rag * Envelope(t, 0.01f, 0.25f);
    }
    return Finish("tent_tear", std::move(s));
}

// Short clicks one after another: rounds rattling in the heat.
std::shared_ptr<engine::AudioClip> AmmunitionRattle() {
    auto s = Buffer(0.3f);
    Noise n(0xA770u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float since = std::fmod(t, 0.045f);
        s[i] = 0.7f * n.Next() * Envelope(since, 0.0005f, 0.006f) * Envelope(t, 0.001f, 0.2f);
    }
    return Finish("ammunition_rattle", std::move(s));
}

// A sharp crack over a stony rumble.
std::shared_ptr<engine::AudioClip> StatueCrack() {
    auto s = Buffer(0.5f);
    Noise n(0x57A7u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float v = n.Next();
        lp += 0.08f * (v - lp);
        s[i] = 0.8f * v * Envelope(t, 0.0005f, 0.015f) + 1.2f * lp * Envelope(t, 0.01f, 0.15f);
    }
    return Finish("statue_crack", std::move(s));
}

// A small wet drop falling into a bowl.
std::shared_ptr<engine::AudioClip> AltarDrip() {
    auto s = Buffer(0.18f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (900.0f - 2500.0f * t) / kRate;
        s[i] = 0.6f * std::sin(phase) * Envelope(t, 0.001f, 0.04f);
    }
    return Finish("altar_drip", std::move(s));
}

// A deep rising drone over a grinding of stone: the full altar waking.
std::shared_ptr<engine::AudioClip> AltarRise() {
    auto s = Buffer(1.6f);
    Noise n(0xA17Au);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.03f * (n.Next() - lp);
        phase += kTau * (55.0f + 30.0f * t) / kRate;
        s[i] = (0.7f * std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 1.5f * lp) *
               Envelope(t, 0.4f, 0.8f);
    }
    return Finish("altar_rise", std::move(s));
}

// A soft, bright swish of blades brushing past each other.
std::shared_ptr<engine::AudioClip> GrassRustle() {
    auto s = Buffer(0.3f);
    Noise n(0x6A55u);
    float hp = 0.0f, last = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float v = n.Next();
        hp = 0.85f * (hp + v - last);
        last = v;
        const float flutter = 0.6f + 0.4f * std::sin(kTau * 31.0f * t);
        s[i] = 0.5f * hp * flutter * Envelope(t, 0.04f, 0.1f);
    }
    return Finish("grass_rustle", std::move(s));
}

}  // namespace

std::vector<Recipe> VillageSoundRecipes() {
    return {{"block_sand_thud", SandThud},
            {"tent_tear", TentTear},
            {"ammunition_rattle", AmmunitionRattle},
            {"statue_crack", StatueCrack},
            {"altar_drip", AltarDrip},
            {"altar_rise", AltarRise},
            {"grass_rustle", GrassRustle}};
}

}  // namespace soundgen
