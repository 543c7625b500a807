// The heroes' melee and the launcher's cooking: a fist or boot landing on a
// body, a kick landing hard, a swing through the air, a blow on stone, and the
// hiss of a grenade cooking in the launcher with the rising whine of its last
// half second, and the launcher grenade's beep before it blows.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A dull body blow: a low thump and a slap of noise.
std::shared_ptr<engine::AudioClip> MeleeHit() {
    auto s = Buffer(0.18f);
    Noise n(0x4E17u);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.25f * (n.Next() - lp);
        phase += kTau * (140.0f - 260.0f * t) / kRate;
        s[i] = (0.9f * std::sin(phase) + 0.7f * lp) * Envelope(t, 0.001f, 0.04f);
    }
    return Finish("melee_hit", std::move(s));
}

// A kick landing: heavier and longer than the fist, with a crack on top.
std::shared_ptr<engine::AudioClip> KickHit() {
    auto s = Buffer(0.26f);
    Noise n(0x6B1Cu);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        phase += kTau * (110.0f - 200.0f * t) / kRate;
        const float crack = 0.6f * n.Next() * Envelope(t, 0.0005f, 0.008f);
        s[i] = (1.0f * std::sin(phase) + 0.6f * lp) * Envelope(t, 0.001f, 0.07f) + crack;
    }
    return Finish("melee_kick_hit", std::move(s));
}

// A swing that meets nothing: a band of noise sweeping up and away.
std::shared_ptr<engine::AudioClip> MeleeSwish() {
    auto s = Buffer(0.2f);
    Noise n(0x5A15u);
    float lp = 0.0f, hp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float a = 0.05f + 0.5f * t / 0.2f;
        const float v = n.Next();
        lp += a * (v - lp);
        hp = lp - hp * 0.2f;
        const float rise = std::sin(kTau * 0.5f * t / 0.2f);
        s[i] = 0.8f * hp * rise * rise;
    }
    return Finish("melee_swish", std::move(s));
}

// A blow on stone: a hard knock and grit.
std::shared_ptr<engine::AudioClip> MeleeHitTerrain() {
    auto s = Buffer(0.16f);
    Noise n(0x7E22u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] =
            (0.6f * std::sin(kTau * 320.0f * t) + 0.8f * n.Next()) * Envelope(t, 0.0005f, 0.025f);
    }
    return Finish("melee_hit_terrain", std::move(s));
}

// A fuse hissing in the launcher, a little sputter in it.
std::shared_ptr<engine::AudioClip> GrenadeCook() {
    auto s = Buffer(1.1f);
    Noise n(0xC00Bu);
    float hp = 0.0f, last = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float v = n.Next();
        hp = 0.9f * (hp + v - last);
        last = v;
        const float sputter = 0.75f + 0.25f * std::sin(kTau * 13.0f * t);
        s[i] = 0.45f * hp * sputter * Envelope(t, 0.02f, 0.9f);
    }
    return Finish("grenade_cook", std::move(s));
}

// The last half second: a whine climbing over the hiss.
std::shared_ptr<engine::AudioClip> GrenadeCookRumble() {
    auto s = Buffer(0.55f);
    Noise n(0xC0DEu);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (600.0f + 1400.0f * t) / kRate;
        s[i] =
            0.5f * std::sin(phase) * (0.6f + 0.4f * std::sin(kTau * 30.0f * t)) + 0.2f * n.Next();
    }
    return Finish("grenade_cook_rumble", std::move(s));
}

// The launcher grenade's beep in its last half second: a short bright blip.
std::shared_ptr<engine::AudioClip> GrenadeBeep() {
    auto s = Buffer(0.07f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.6f * std::sin(kTau * 1760.0f * t) * Envelope(t, 0.002f, 0.03f);
    }
    return Finish("grenade_beep", std::move(s));
}

}  // namespace

std::vector<Recipe> MeleeSoundRecipes() {
    return {
        {"melee_hit", MeleeHit},       {"melee_kick_hit", KickHit},
        {"melee_swish", MeleeSwish},   {"melee_hit_terrain", MeleeHitTerrain},
        {"grenade_cook", GrenadeCook}, {"grenade_cook_rumble", GrenadeCookRumble},
    };
}

}  // namespace soundgen
