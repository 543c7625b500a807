// The ambient beds under the music, one loop for each kind of place, and a few
// one-off sounds dropped over them.
#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Synthesises the looping background beds and a few single calls, all offered as recipes that
// build their clip when run. Each row of a constant table sets the levels and rates for one bed; a
// continuous layer of filtered noise and drone is written first, then short events are added on
// top of it. Seeded noise streams drive both layers, so the order of draws shapes the result.
struct Bed {
    const char* name;
    float noise;    // broadband hiss (rain, wind)
    float lowpass;  // its brightness, 0..1
    float rumble;   // a low drone
    float rumbleHz;
    float chirps;  // birds or insects a second
    float chirpHz;
    float crackles;  // fire pops a second
    float drips;     // drops a second
    float warble;    // a slow warbling tone (the alien cave)
    std::uint32_t seed;
};

// Rows are filled by position, so a new field in the struct must be matched here in the same
// place. A zero level or rate leaves that layer out.
const Bed kBeds[] = {
    {"jungle", 0.08f, 0.05f, 0.05f, 60, 3.0f, 2800, 0, 0, 0, 0xA1u},
    {"city", 0.12f, 0.02f, 0.3f, 48, 0.2f, 1200, 0, 0, 0, 0xA2u},
    {"rain", 0.5f, 0.35f, 0.0f, 0, 0, 0, 0, 6.0f, 0, 0xA3u},
    {"heavy_rain", 0.8f, 0.5f, 0.1f, 40, 0, 0, 0, 14.0f, 0, 0xA4u},
    {"cave", 0.03f, 0.02f, 0.2f, 38, 0, 0, 0, 1.5f, 0, 0xA5u},
    {"alien_cave", 0.04f, 0.02f, 0.15f, 33, 0, 0, 0, 1.0f, 0.2f, 0xA6u},
    {"hell", 0.1f, 0.03f, 0.45f, 31, 0, 0, 2.0f, 0, 0, 0xA7u},
    {"hell_fire", 0.2f, 0.1f, 0.3f, 36, 0, 0, 8.0f, 0, 0, 0xA8u},
    {"jungle_burning", 0.12f, 0.08f, 0.1f, 44, 1.0f, 2500, 5.0f, 0, 0, 0xA9u},
    {"desert", 0.3f, 0.015f, 0.05f, 52, 0.1f, 900, 0, 0, 0, 0xAAu},
};

std::shared_ptr<engine::AudioClip> Ambient(const Bed& b) {
    auto s = Buffer(6.0f);
    Noise n(b.seed);
    // Placement has its own stream, so the noise drawn for the bed and for the fire pops doesn't
    // move any event.
    Noise events(b.seed * 7u);
    float lp = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // Each sample closes this fraction of the gap to the new noise value: 0.02 gives a dull
        // murmur, 0.5 a bright hiss.
        lp += b.lowpass * (n.Next() - lp);
        lp2 += 0.3f * (lp - lp2);
        // A wind or rain that swells slowly, in step with the loop's length.
        const float swell = 0.75f + 0.25f * std::sin(kTau * t / 6.0f);
        s[i] = b.noise * swell * lp2 * 3.0f + b.rumble * std::sin(kTau * b.rumbleHz * t) *
                                                  (0.7f + 0.3f * std::sin(kTau * 0.5f * t));
        if (b.warble > 0.0f)
            s[i] += b.warble * std::sin(kTau * (220.0f + 40.0f * std::sin(kTau * 0.33f * t)) * t);
    }
    // Events at places drawn from their own stream: chirps, fire pops and drips.
    auto scatter = [&](float perSecond, auto&& draw) {
        // The fraction is cut off: 3.0 a second gives 18 events, 0.2 gives one.
        const int count = static_cast<int>(perSecond * 6.0f);
        for (int k = 0; k < count; ++k) {
            // A draw in -1..1 lands in 0..5.7 seconds, leaving room for the longest event, a
            // twelfth of a second, before the buffer ends.
            const float at = (events.Next() * 0.5f + 0.5f) * 5.7f;
            draw(static_cast<std::size_t>(at * kRate), events.Next());
        }
    };
    // The three scatter calls share one stream, so changing the chirp count also moves the pops
    // and drips after it.
    scatter(b.chirps, [&](std::size_t from, float r) {
        const float hz = b.chirpHz * (1.0f + 0.3f * r);
        // A twelfth of a second is half a cycle of the 6 Hz factor, so the chirp starts and ends
        // at silence.
        for (std::size_t i = 0; i < kRate / 12 && from + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            s[from + i] +=
                0.15f * std::sin(kTau * hz * t * (1.0f + 2.0f * t)) * std::sin(kTau * 6.0f * t);
        }
    });
    scatter(b.crackles, [&](std::size_t from, float r) {
        // The decay counts samples, not seconds, so its duration depends on the sample rate.
        for (std::size_t i = 0; i < kRate / 60 && from + i < s.size(); ++i)
            s[from + i] +=
                0.3f * (0.5f + 0.5f * r) * n.Next() * std::exp(-static_cast<float>(i) / 60.0f);
    });
    scatter(b.drips, [&](std::size_t from, float r) {
        // The second draw varies the pitch, from 400 to 1400 Hz for r in -1..1.
        const float hz = 900.0f + 500.0f * r;
        for (std::size_t i = 0; i < kRate / 20 && from + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            s[from + i] +=
                0.12f * std::sin(kTau * hz * t * (1.0f - 3.0f * t)) * std::exp(-t / 0.02f);
        }
    });
    return FinishLoop(std::string("ambience_") + b.name, std::move(s), 0.6f);
}

std::shared_ptr<engine::AudioClip> Call(const char* name, float hz, float seconds,
                                        std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float f = hz * (1.0f + 0.25f * std::sin(kTau * 7.0f * t));
        // The envelope shapes only the tone; the faint noise runs at one level throughout.
        s[i] = std::sin(kTau * f * t) * Envelope(t, 0.02f, seconds * 0.4f) + 0.05f * n.Next();
    }
    return Finish(name, std::move(s), 0.5f);
}

}  // namespace

std::vector<Recipe> AmbienceRecipes() {
    std::vector<Recipe> out;
    // The lambda keeps a reference to the row, which stays valid because the table has static
    // storage.
    for (const Bed& b : kBeds)
        out.push_back({std::string("ambience_") + b.name, [&b] { return Ambient(b); }});
    out.push_back(
        {"ambience_call_bird", [] { return Call("ambience_call_bird", 1800, 0.5f, 0xB1Du); }});
    out.push_back(
        {"ambience_call_low", [] { return Call("ambience_call_low", 240, 0.9f, 0x10Au); }});
    out.push_back(
        {"ambience_call_far", [] { return Call("ambience_call_far", 600, 1.2f, 0xFA2u); }});
    return out;
}

}  // namespace soundgen
