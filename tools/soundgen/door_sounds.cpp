// The sounds of the city's doors and lifts: a door's creak as it swings open
// and its slam as it shuts, a lift's motor hum (for looping) and the clunk of
// its brake.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A hinge creaking: a rough tone sliding up, scraped by noise.
std::shared_ptr<engine::AudioClip> DoorCreak() {
    auto s = Buffer(0.45f);
    Noise n(0xD00Cu);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.3f * (n.Next() - lp);
        phase += kTau * (220.0f + 260.0f * t + 30.0f * std::sin(kTau * 23.0f * t)) / kRate;
        const float rasp = std::sin(phase) > 0.3f ? 1.0f : -0.4f;
        s[i] = (0.5f * rasp + 0.4f * lp) * Envelope(t, 0.02f, 0.2f);
    }
    return Finish("door_creak", std::move(s));
}

// A wooden slam: a low knock and a short rattle of the frame.
std::shared_ptr<engine::AudioClip> DoorSlam() {
    auto s = Buffer(0.3f);
    Noise n(0xD05Au);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        phase += kTau * 95.0f * (1.0f - t) / kRate;
        const float rattle = t > 0.05f ? 0.3f * lp * std::sin(kTau * 40.0f * t) : 0.0f;
        s[i] = (std::sin(phase) + 0.6f * lp) * Envelope(t, 0.001f, 0.05f) + rattle;
    }
    return Finish("door_slam", std::move(s));
}

// A lift's motor, for looping: a low electric hum with a whirring overtone, a
// whole number of its cycles long.
std::shared_ptr<engine::AudioClip> LiftHum() {
    auto s = Buffer(1.0f);
    Noise n(0x11F7u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.05f * (n.Next() - lp);
        s[i] = 0.5f * std::sin(kTau * 60.0f * t) + 0.25f * std::sin(kTau * 180.0f * t) +
               0.15f * std::sin(kTau * 420.0f * t) * (0.6f + 0.4f * std::sin(kTau * 8.0f * t)) +
               0.3f * lp;
    }
    return FinishLoop("lift_hum", std::move(s));
}

// The lift's brake: a metal clunk with a ring.
std::shared_ptr<engine::AudioClip> LiftClunk() {
    auto s = Buffer(0.4f);
    Noise n(0x11C1u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float knock =
            (std::sin(kTau * 70.0f * t) + 0.5f * n.Next()) * Envelope(t, 0.001f, 0.04f);
        const float ring = 0.3f * std::sin(kTau * 1250.0f * t) * Envelope(t, 0.002f, 0.15f);
        s[i] = knock + ring;
    }
    return Finish("lift_clunk", std::move(s));
}

}  // namespace

std::vector<Recipe> DoorSoundRecipes() {
    return {
        {"door_creak", DoorCreak},
        {"door_slam", DoorSlam},
        {"lift_hum", LiftHum},
        {"lift_clunk", LiftClunk},
    };
}

}  // namespace soundgen
