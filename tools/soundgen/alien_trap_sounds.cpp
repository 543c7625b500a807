// The alien traps: a mouth snapping shut, a wind sack's long suck, the deep
// rumble of an earthquake pod and the wet pop of a nest letting an alien out.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A wet clack of teeth with a short squelch behind it.
std::shared_ptr<engine::AudioClip> MouthSnap() {
    auto s = Buffer(0.35f);
    Noise n(0x5A4Bu);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        s[i] = 0.9f * n.Next() * Envelope(t, 0.001f, 0.03f) +
               1.2f * lp * Envelope(t, 0.02f, 0.15f) +
               0.4f * std::sin(kTau * (180.0f - 200.0f * t) * t) * Envelope(t, 0.001f, 0.08f);
    }
    return Finish("alien_mouth_snap", std::move(s));
}

// Air drawn in through a throat: filtered noise swelling and falling in pitch.
std::shared_ptr<engine::AudioClip> WindSackSuck() {
    auto s = Buffer(1.4f);
    Noise n(0x5ACCu);
    float lp = 0.0f, hp = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float x = n.Next();
        const float k = 0.03f + 0.1f * (1.0f - t / 1.4f);
        lp += k * (x - lp);
        hp = 0.9f * (hp + lp - prev);
        prev = lp;
        s[i] = 1.4f * hp * Envelope(t, 0.35f, 0.7f) +
               0.12f * std::sin(kTau * (70.0f + 20.0f * t) * t) * Envelope(t, 0.3f, 0.8f);
    }
    return Finish("alien_wind_sack_suck", std::move(s));
}

// A long low rumble with cracks in it.
std::shared_ptr<engine::AudioClip> EarthquakeRumble() {
    auto s = Buffer(2.5f);
    Noise n(0xE47Au);
    float lp = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float x = n.Next();
        lp += 0.01f * (x - lp);
        lp2 += 0.08f * (x - lp2);
        const float cracks = std::fmod(t, 0.5f) < 0.03f ? 0.5f : 0.0f;
        s[i] = 4.0f * lp * Envelope(t, 0.1f, 2.2f) +
               0.3f * std::sin(kTau * 38.0f * t) * Envelope(t, 0.2f, 2.0f) +
               cracks * lp2 * Envelope(t, 0.0f, 2.4f);
    }
    return Finish("alien_earthquake_rumble", std::move(s));
}

// A slimy pop and a hiss: the nest opening.
std::shared_ptr<engine::AudioClip> SpawnerRelease() {
    auto s = Buffer(0.5f);
    Noise n(0x5E1Eu);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.15f * (n.Next() - lp);
        s[i] = 0.8f * std::sin(kTau * (300.0f - 400.0f * t) * t) * Envelope(t, 0.002f, 0.06f) +
               0.9f * lp * Envelope(t, 0.05f, 0.35f);
    }
    return Finish("alien_spawner_release", std::move(s));
}

}  // namespace

std::vector<Recipe> AlienTrapSoundRecipes() {
    return {{"alien_mouth_snap", MouthSnap},
            {"alien_wind_sack_suck", WindSackSuck},
            {"alien_earthquake_rumble", EarthquakeRumble},
            {"alien_spawner_release", SpawnerRelease}};
}

}  // namespace soundgen
