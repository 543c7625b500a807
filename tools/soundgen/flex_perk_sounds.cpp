// The flex powers, the hero perks and the drones: the golden light's chime and
// the shield's hum, a fart and a huge one, and a drone's saw biting.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Bright bell partials rising a fifth: light breaking out of a flex.
std::shared_ptr<engine::AudioClip> FlexChime() {
    auto s = Buffer(0.7f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float e = Envelope(t, 0.004f, 0.25f);
        s[i] = e * (0.5f * std::sin(kTau * 880.0f * t) + 0.3f * std::sin(kTau * 1320.0f * t) +
                    0.2f * std::sin(kTau * 1760.0f * t * (1.0f + 0.02f * t)));
    }
    return Finish("flex_chime", std::move(s));
}

// A low shimmering hum that swells and fades: the shield closing round.
std::shared_ptr<engine::AudioClip> FlexShield() {
    auto s = Buffer(0.5f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float swell = std::sin(3.14159f * t / 0.5f);
        s[i] = swell * (0.6f * std::sin(kTau * 220.0f * t) +
                        0.3f * std::sin(kTau * 331.0f * t) * std::sin(kTau * 9.0f * t));
    }
    return Finish("flex_shield", std::move(s));
}

// A wet flapping buzz: a low pulse through a noisy reed, falling in pitch.
std::shared_ptr<engine::AudioClip> Fart(const char* name, float seconds, float pitch,
                                        std::uint32_t seed, float rumble) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float f = pitch * (1.0f - 0.35f * t / seconds) + 8.0f * std::sin(kTau * 7.0f * t);
        phase += kTau * f / static_cast<float>(kRate);
        lp += 0.2f * (n.Next() - lp);
        const float reed = std::sin(phase) > 0.2f ? 1.0f : -0.6f;
        const float e = Envelope(t, 0.01f, seconds * 0.6f);
        s[i] = e * (0.6f * reed * (0.6f + 0.4f * lp) + rumble * lp);
    }
    return Finish(name, std::move(s));
}

// A quick grinding rasp over a whine: a spinning blade biting.
std::shared_ptr<engine::AudioClip> DroneSawHit() {
    auto s = Buffer(0.18f);
    Noise n(0xD5A7u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = Envelope(t, 0.001f, 0.06f) *
               (0.6f * n.Next() + 0.4f * std::sin(kTau * 1900.0f * t) *
                                      (std::sin(kTau * 120.0f * t) > 0.0f ? 1.0f : 0.4f));
    }
    return Finish("drone_saw_hit", std::move(s));
}

}  // namespace

std::vector<Recipe> FlexPerkSoundRecipes() {
    return {
        {"flex_chime", FlexChime},
        {"flex_shield", FlexShield},
        {"fart", [] { return Fart("fart", 0.45f, 95.0f, 0xFA27u, 0.2f); }},
        {"fart_huge", [] { return Fart("fart_huge", 0.9f, 60.0f, 0xFA99u, 0.6f); }},
        {"drone_saw_hit", DroneSawHit},
    };
}

}  // namespace soundgen
