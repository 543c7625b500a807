// The heroes' special bullets: the wet thwack of a bullet passing through a
// body, the plasma bolt's crackle, the shock wave's thump, a ricochet's whine,
// the seeker's lock chirp, the guided round's rising hum, the hand-flown
// tracer's whoosh, the teleport's zap and the impaling bolt's thud.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A dull thwack with a short wet tail.
std::shared_ptr<engine::AudioClip> BulletPierce() {
    auto s = Buffer(0.16f);
    Noise n(0xB111u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        s[i] = 0.7f * std::sin(kTau * (180.0f - 400.0f * t) * t) * Envelope(t, 0.001f, 0.04f) +
               1.2f * lp * Envelope(t, 0.002f, 0.06f);
    }
    return Finish("bullet_pierce", std::move(s));
}

// A bright electric crackle over a falling tone.
std::shared_ptr<engine::AudioClip> PlasmaPop() {
    auto s = Buffer(0.25f);
    Noise n(0x9A5Au);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float crackle = (n.Next() > 0.7f ? 1.0f : 0.0f) * Envelope(t, 0.001f, 0.08f);
        s[i] = 0.4f * crackle +
               0.4f * std::sin(kTau * (1400.0f - 2500.0f * t) * t) * Envelope(t, 0.002f, 0.1f);
    }
    return Finish("plasma_pop", std::move(s));
}

// A deep thump of pushed air with a breathy rush after it.
std::shared_ptr<engine::AudioClip> ShockWaveSound() {
    auto s = Buffer(0.5f);
    Noise n(0x5AC3u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.04f * (n.Next() - lp);
        s[i] = 0.8f * std::sin(kTau * (90.0f - 60.0f * t) * t) * Envelope(t, 0.003f, 0.15f) +
               2.5f * lp * Envelope(t, 0.02f, 0.25f);
    }
    return Finish("shock_wave", std::move(s));
}

// The classic whine: a tone sliding down from high, with a click at its start.
std::shared_ptr<engine::AudioClip> Ricochet() {
    auto s = Buffer(0.35f);
    Noise n(0x41C0u);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (3200.0f - 5000.0f * t) / static_cast<float>(kRate);
        s[i] = 0.45f * std::sin(phase) * Envelope(t, 0.003f, 0.2f) +
               0.4f * n.Next() * Envelope(t, 0.0005f, 0.01f);
    }
    return Finish("bullet_ricochet", std::move(s));
}

// Two quick rising chirps: a target found.
std::shared_ptr<engine::AudioClip> SeekerLock() {
    auto s = Buffer(0.16f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float u = std::fmod(t, 0.08f);
        s[i] = 0.45f * std::sin(kTau * (1800.0f + 9000.0f * u) * u) * Envelope(u, 0.002f, 0.04f);
    }
    return Finish("seeker_lock", std::move(s));
}

// A rising hum with a sharp crack at the start: the guided round leaves.
std::shared_ptr<engine::AudioClip> GuidedBullet() {
    auto s = Buffer(0.45f);
    Noise n(0x6D1Du);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (300.0f + 700.0f * t) / static_cast<float>(kRate);
        s[i] = 0.3f * std::sin(phase) * Envelope(t, 0.05f, 0.25f) +
               0.7f * n.Next() * Envelope(t, 0.0005f, 0.02f);
    }
    return Finish("guided_bullet", std::move(s));
}

// A band of noise sweeping up and down: a tracer flown past.
std::shared_ptr<engine::AudioClip> RemoteBullet() {
    auto s = Buffer(0.4f);
    Noise n(0x7E11u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float k = 0.05f + 0.25f * std::sin(kTau * 1.25f * t);
        lp += k * (n.Next() - lp);
        s[i] = 1.2f * lp * Envelope(t, 0.03f, 0.2f);
    }
    return Finish("remote_bullet", std::move(s));
}

// A warbling zap falling into a soft pop: the hero lands on his marker.
std::shared_ptr<engine::AudioClip> TeleportZap() {
    auto s = Buffer(0.45f);
    Noise n(0x7E1Eu);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float f = 2200.0f - 3600.0f * t + 300.0f * std::sin(kTau * 30.0f * t);
        phase += kTau * std::max(f, 80.0f) / static_cast<float>(kRate);
        s[i] = 0.45f * std::sin(phase) * Envelope(t, 0.002f, 0.25f) +
               0.3f * n.Next() * (t > 0.3f ? Envelope(t - 0.3f, 0.002f, 0.05f) : 0.0f);
    }
    return Finish("teleport_zap", std::move(s));
}

// A heavy wooden thud with a crunch.
std::shared_ptr<engine::AudioClip> BoltImpale() {
    auto s = Buffer(0.3f);
    Noise n(0xB017u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.1f * (n.Next() - lp);
        s[i] = 0.8f * std::sin(kTau * (120.0f - 150.0f * t) * t) * Envelope(t, 0.001f, 0.08f) +
               1.5f * lp * Envelope(t, 0.002f, 0.1f);
    }
    return Finish("bolt_impale", std::move(s));
}

}  // namespace

std::vector<Recipe> BulletSoundRecipes() {
    return {{"bullet_pierce", BulletPierce}, {"plasma_pop", PlasmaPop},
            {"shock_wave", ShockWaveSound},  {"bullet_ricochet", Ricochet},
            {"seeker_lock", SeekerLock},     {"guided_bullet", GuidedBullet},
            {"remote_bullet", RemoteBullet}, {"teleport_zap", TeleportZap},
            {"bolt_impale", BoltImpale}};
}

}  // namespace soundgen
