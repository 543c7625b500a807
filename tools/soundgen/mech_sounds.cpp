// The walking mech's sounds: the heavy tread of its walk, the servo whine of
// a turn, the hiss as it settles, the jets of a leap, the thud of a stomp,
// the chain gun's rattle, the grenade door, the lob of a grenade, a rocket
// leaving its hole and the wreck's crash.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Renders the mech's one-shot clips from arithmetic alone: each function fills a Buffer sample by
// sample from the time T(i), shapes it with Envelope and moves it into Finish under its clip name.
// Noise and filter state are local to each call, so the functions share nothing and can run in any
// order. MechSoundRecipes pairs the functions with their names and runs none of them.
std::shared_ptr<engine::AudioClip> Walk() {
    // Two heavy footfalls with a hydraulic sigh between them.
    auto s = Buffer(0.8f);
    Noise n(5701);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // One-pole low-pass that runs on across both footfalls; only the envelopes restart. The
        // two factors on it below come to a gain of 0.6.
        lp += 0.08f * (n.Next() - lp);
        // Time since the latest footfall: at t = 0.5 it is 0.1, so the 0.8 s buffer holds exactly
        // two steps.
        const float step = std::fmod(t, 0.4f);
        const float thud =
            std::sin(kTau * (60.0f - 40.0f * step) * step) * Envelope(step, 0.002f, 0.15f);
        s[i] = 0.9f * thud + 2.0f * lp * Envelope(step, 0.05f, 0.3f) * 0.3f;
    }
    return Finish("mech_walk", std::move(s), 0.7f);
}

std::shared_ptr<engine::AudioClip> Turn() {
    auto s = Buffer(0.45f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // Multiplied by t again in the sine, so the pitch heard climbs twice as fast, as 300 +
        // 1000t: about 750 Hz at the end, not 525.
        const float hz = 300.0f + 500.0f * t;
        s[i] = 0.4f * std::sin(kTau * hz * t) * Envelope(t, 0.02f, 0.4f);
    }
    return Finish("mech_turn", std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> Settle() {
    auto s = Buffer(0.4f);
    Noise n(5702);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.5f * n.Next() * Envelope(t, 0.01f, 0.35f);
    }
    return Finish("mech_settle", std::move(s), 0.4f);
}

std::shared_ptr<engine::AudioClip> Jet() {
    auto s = Buffer(0.7f);
    Noise n(5703);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // A larger factor than in Walk or Stomp lets more high noise through, for a brighter rush.
        lp += 0.3f * (n.Next() - lp);
        s[i] = 1.4f * lp * Envelope(t, 0.03f, 0.6f);
    }
    return Finish("mech_jet", std::move(s), 0.7f);
}

std::shared_ptr<engine::AudioClip> Stomp() {
    auto s = Buffer(0.6f);
    Noise n(5704);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.05f * (n.Next() - lp);
        // The pitch heard is 50 - 60t, about 14 Hz at 0.6 s. A buffer longer than 0.83 s would
        // take it through zero and up again.
        const float boom = std::sin(kTau * (50.0f - 30.0f * t) * t) * Envelope(t, 0.001f, 0.4f);
        s[i] = boom + 3.0f * lp * Envelope(t, 0.001f, 0.25f);
    }
    return Finish("mech_stomp", std::move(s));
}

std::shared_ptr<engine::AudioClip> ChainGun() {
    auto s = Buffer(0.09f);
    Noise n(5705);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = (0.8f * n.Next() + 0.4f * std::sin(kTau * 180.0f * t)) * Envelope(t, 0.001f, 0.07f);
    }
    return Finish("mech_chaingun", std::move(s), 0.7f);
}

std::shared_ptr<engine::AudioClip> HatchOpen() {
    auto s = Buffer(0.35f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // A 60 Hz pulse, high for 30% of each cycle; 0.5 and -0.2 nearly balance, leaving a mean
        // of 0.01.
        const float grind = std::fmod(t * 60.0f, 1.0f) < 0.3f ? 0.5f : -0.2f;
        s[i] = grind * Envelope(t, 0.01f, 0.3f) * (0.6f + 0.4f * std::sin(kTau * 90.0f * t));
    }
    return Finish("mech_hatch_open", std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> HatchThrow() {
    auto s = Buffer(0.2f);
    Noise n(5706);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // Falls as 220 - 1000t, reaching 20 Hz at 0.2 s, so there is little room to lengthen the
        // clip.
        s[i] = (0.6f * std::sin(kTau * (220.0f - 500.0f * t) * t) + 0.3f * n.Next()) *
               Envelope(t, 0.002f, 0.15f);
    }
    return Finish("mech_hatch_throw", std::move(s), 0.6f);
}

std::shared_ptr<engine::AudioClip> Rocket() {
    auto s = Buffer(0.5f);
    Noise n(5707);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.5f * (n.Next() - lp);
        s[i] =
            (lp + 0.3f * std::sin(kTau * (900.0f - 600.0f * t) * t)) * Envelope(t, 0.005f, 0.45f);
    }
    return Finish("mech_rocket", std::move(s), 0.7f);
}

std::shared_ptr<engine::AudioClip> Wreck() {
    auto s = Buffer(1.4f);
    Noise n(5708);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.06f * (n.Next() - lp);
        // A second draw per sample from the same generator; reordering the draws changes the
        // waveform.
        const float crash = n.Next() * Envelope(t, 0.001f, 0.2f);
        // Because the wobbling frequency is multiplied by t, the swing in pitch widens as the clip
        // runs, well past 200 Hz.
        const float metal = 0.3f *
                            std::sin(kTau * (700.0f + 200.0f * std::sin(kTau * 5.0f * t)) * t) *
                            Envelope(t, 0.1f, 1.0f);
        s[i] = 0.7f * crash + 3.0f * lp * Envelope(t, 0.01f, 0.9f) + metal;
    }
    return Finish("mech_wreck", std::move(s));
}

}  // namespace

// Names here are written separately from those passed to Finish, so a rename has to change both.
std::vector<Recipe> MechSoundRecipes() {
    return {{"mech_walk", Walk},
            {"mech_turn", Turn},
            {"mech_settle", Settle},
            {"mech_jet", Jet},
            {"mech_stomp", Stomp},
            {"mech_chaingun", ChainGun},
            {"mech_hatch_open", HatchOpen},
            {"mech_hatch_throw", HatchThrow},
            {"mech_rocket", Rocket},
            {"mech_wreck", Wreck}};
}

}  // namespace soundgen
