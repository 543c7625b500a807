// The airship's and the fixed gun's sounds: the airship's engines droning, a
// soldier pushed out of its gondola, the balloon bursting into flame, the
// wreck meeting the ground and its last great blast; the gun's short bark,
// its gunner's yelp as he leaps out, its base bursting apart, and the rustle
// of the leaves falling off a hidden gun.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Two slow propellers beating against each other over a low hum: a whole
// number of beats long, so the loop joins without a click.
std::shared_ptr<engine::AudioClip> Engine() {
    constexpr float kSeconds = 1.0f;
    auto s = Buffer(kSeconds);
    Noise n(571);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.05f * (n.Next() - lp);
        const float beat = 0.6f + 0.4f * std::sin(kTau * 6.0f * t);
        s[i] = beat * (0.5f * std::sin(kTau * 48.0f * t) + 0.25f * std::sin(kTau * 96.0f * t)) +
               1.5f * lp * beat;
    }
    return FinishLoop("blimp_engine", std::move(s), 0.6f);
}

// A hatch thumps open and the air rushes by.
std::shared_ptr<engine::AudioClip> Drop() {
    auto s = Buffer(0.35f);
    Noise n(572);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.7f * std::sin(kTau * 110.0f * t) * Envelope(t, 0.002f, 0.05f) +
               0.4f * n.Next() * Envelope(t, 0.05f, 0.2f);
    }
    return Finish("blimp_drop", std::move(s), 0.6f);
}

// The balloon bursts: a deep whoomp and the roar of the gas catching fire.
std::shared_ptr<engine::AudioClip> Burst() {
    auto s = Buffer(1.4f);
    Noise n(573);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.08f * (n.Next() - lp);
        s[i] = 0.9f * std::sin(kTau * (70.0f - 30.0f * t) * t) * Envelope(t, 0.004f, 0.25f) +
               2.0f * lp * Envelope(t, 0.08f, 0.9f);
    }
    return Finish("blimp_burst", std::move(s));
}

// The gondola strikes the ground: wood splintering under a thud.
std::shared_ptr<engine::AudioClip> Crash() {
    auto s = Buffer(0.8f);
    Noise n(574);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float crack = std::fmod(t * 23.0f, 1.0f) < 0.2f ? 1.0f : 0.2f;
        s[i] = 0.8f * std::sin(kTau * (55.0f - 20.0f * t) * t) * Envelope(t, 0.002f, 0.25f) +
               0.5f * n.Next() * crack * Envelope(t, 0.01f, 0.35f);
    }
    return Finish("blimp_crash", std::move(s));
}

// The great blast as it blows up: a long rumble with a sharp front.
std::shared_ptr<engine::AudioClip> Explode() {
    auto s = Buffer(2.0f);
    Noise n(575);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.04f * (n.Next() - lp);
        s[i] = 0.8f * n.Next() * Envelope(t, 0.001f, 0.08f) + 3.0f * lp * Envelope(t, 0.01f, 1.2f) +
               0.5f * std::sin(kTau * (45.0f - 15.0f * t) * t) * Envelope(t, 0.01f, 0.8f);
    }
    return Finish("blimp_explode", std::move(s));
}

// The fixed gun's shot: a crack and a short ring.
std::shared_ptr<engine::AudioClip> Shot() {
    auto s = Buffer(0.18f);
    Noise n(576);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.9f * n.Next() * Envelope(t, 0.0005f, 0.02f) +
               0.3f * std::sin(kTau * 780.0f * t) * Envelope(t, 0.001f, 0.05f);
    }
    return Finish("gun_placement_shot", std::move(s), 0.7f);
}

// The gunner's yelp as he jumps clear.
Recipe Panic() {
    return SpokenLine("gunner_panic",
                      {{'w', kAH1, kAH2, 260.0f, 0.18f}, {' ', kEE1, kEE2, 300.0f, 0.2f}}, 577);
}

// The base bursts: sandbags split and metal clatters.
std::shared_ptr<engine::AudioClip> Wreck() {
    auto s = Buffer(0.7f);
    Noise n(578);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float clank = std::sin(kTau * (520.0f + 140.0f * std::sin(kTau * 9.0f * t)) * t);
        s[i] = 0.8f * n.Next() * Envelope(t, 0.001f, 0.12f) +
               0.3f * clank * Envelope(t, 0.05f, 0.3f) +
               0.5f * std::sin(kTau * 80.0f * t) * Envelope(t, 0.002f, 0.15f);
    }
    return Finish("gun_placement_wreck", std::move(s));
}

// Leaves sliding off: soft, brushing noise.
std::shared_ptr<engine::AudioClip> Rustle() {
    auto s = Buffer(0.3f);
    Noise n(579);
    float hp = 0.0f, last = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float v = n.Next();
        hp = 0.7f * (hp + v - last);
        last = v;
        const float flutter = 0.6f + 0.4f * std::sin(kTau * 30.0f * t);
        s[i] = 0.6f * hp * flutter * Envelope(t, 0.02f, 0.15f);
    }
    return Finish("camouflage_rustle", std::move(s), 0.5f);
}

}  // namespace

std::vector<Recipe> BlimpSoundRecipes() {
    return {{"blimp_engine", Engine},
            {"blimp_drop", Drop},
            {"blimp_burst", Burst},
            {"blimp_crash", Crash},
            {"blimp_explode", Explode},
            {"gun_placement_shot", Shot},
            Panic(),
            {"gun_placement_wreck", Wreck},
            {"camouflage_rustle", Rustle}};
}

}  // namespace soundgen
