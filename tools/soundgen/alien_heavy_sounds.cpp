// The brute's and the melter's voices: the brute's deep growl and roar, the
// crash of its skull on steel, the scrape of its skid and its dying groan; the
// melter's wet gurgle and squeal, the squelch of it rolling up, the patter of
// the rolling ball and the hiss and splash of its acid burst.

#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A low voice: a rough tone with a slow slide, under breath.
std::shared_ptr<engine::AudioClip> Growl(const std::string& name, float seconds, float pitch,
                                         float slide, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), u = t / seconds;
        lp += 0.05f * (n.Next() - lp);
        const float f = pitch * (1.0f + slide * std::sin(3.1415927f * u)) *
                        (1.0f + 0.08f * std::sin(kTau * 19.0f * t));
        phase += kTau * f / 44100.0f;
        const float tone = std::sin(phase) + 0.6f * std::sin(2.0f * phase + 0.3f) +
                           0.35f * std::sin(3.0f * phase) + 0.2f * std::sin(5.0f * phase);
        const float fade = std::min(1.0f, t / 0.04f) * std::min(1.0f, (seconds - t) / 0.15f);
        s[i] = (0.5f * tone * (0.6f + 2.0f * lp) + 1.2f * lp) * fade;
    }
    return Finish(name, std::move(s));
}

// A heavy blow: a thump and a crack ringing off metal.
std::shared_ptr<engine::AudioClip> Crash() {
    auto s = Buffer(0.6f);
    Noise n(0xB20Cu);
    float phase = 0.0f, ring = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (70.0f - 30.0f * t) / 44100.0f;
        ring += kTau * 1370.0f / 44100.0f;
        s[i] = 1.4f * std::sin(phase) * Envelope(t, 0.002f, 0.12f) +
               0.8f * n.Next() * Envelope(t, 0.0005f, 0.03f) +
               0.4f * (std::sin(ring) + 0.5f * std::sin(1.51f * ring)) * Envelope(t, 0.001f, 0.2f);
    }
    return Finish("brute_crash", std::move(s));
}

// Claws dragging over stone: scratchy noise in bursts.
std::shared_ptr<engine::AudioClip> Skid() {
    auto s = Buffer(0.55f);
    Noise n(0xB25Du);
    float hp = 0.0f, last = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float v = n.Next();
        hp = 0.9f * (hp + v - last);
        last = v;
        const float grit = 0.6f + 0.4f * std::sin(kTau * 37.0f * t);
        s[i] = hp * grit * std::min(1.0f, t / 0.02f) * std::min(1.0f, (0.55f - t) / 0.25f);
    }
    return Finish("brute_skid", std::move(s));
}

// Bubbling: low blips at random moments over a wet hiss.
std::shared_ptr<engine::AudioClip> Gurgle(const std::string& name, float seconds, float pitch,
                                          std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, phase = 0.0f, blip = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.1f * (n.Next() - lp);
        if (i % 2205 == 0) blip = 1.0f;
        blip *= 0.9993f;
        phase += kTau * pitch * (1.0f + 0.5f * blip) / 44100.0f;
        const float fade = std::min(1.0f, t / 0.03f) * std::min(1.0f, (seconds - t) / 0.1f);
        s[i] = (0.8f * std::sin(phase) * blip + 0.8f * lp) * fade;
    }
    return Finish(name, std::move(s));
}

// The burst: a wet pop, then acid hissing away.
std::shared_ptr<engine::AudioClip> Burst() {
    auto s = Buffer(0.9f);
    Noise n(0xB3E5u);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.25f * (n.Next() - lp);
        phase += kTau * (140.0f - 100.0f * t) / 44100.0f;
        s[i] = 1.5f * std::sin(phase) * Envelope(t, 0.001f, 0.06f) +
               1.2f * lp * Envelope(t, 0.002f, 0.08f) +
               0.5f * n.Next() * Envelope(std::max(0.0f, t - 0.05f), 0.05f, 0.5f) *
                   (t > 0.05f ? 1.0f : 0.0f);
    }
    return Finish("melter_burst", std::move(s));
}

// Soft bumps in a quick run: the ball rolling.
std::shared_ptr<engine::AudioClip> Roll() {
    auto s = Buffer(0.25f);
    Noise n(0xB4F1u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.04f * (n.Next() - lp);
        const float bump = Envelope(std::fmod(t, 0.06f), 0.002f, 0.02f);
        s[i] = 3.0f * lp * bump;
    }
    return Finish("melter_roll", std::move(s), 0.6f);
}

}  // namespace

std::vector<Recipe> AlienHeavySoundRecipes() {
    return {
        {"brute_growl", [] { return Growl("brute_growl", 0.7f, 65.0f, 0.1f, 0xB21Eu); }},
        {"brute_roar", [] { return Growl("brute_roar", 0.9f, 110.0f, 0.45f, 0xB22Eu); }},
        {"brute_death", [] { return Growl("brute_death", 1.1f, 80.0f, -0.4f, 0xB23Eu); }},
        {"brute_crash", Crash},
        {"brute_skid", Skid},
        {"melter_gurgle", [] { return Gurgle("melter_gurgle", 0.5f, 180.0f, 0xB31Eu); }},
        {"melter_squeal", [] { return Gurgle("melter_squeal", 0.35f, 720.0f, 0xB32Eu); }},
        {"melter_roll_up", [] { return Gurgle("melter_roll_up", 0.3f, 320.0f, 0xB33Eu); }},
        {"melter_roll", Roll},
        {"melter_burst", Burst},
        {"melter_scream", [] { return Growl("melter_scream", 1.0f, 420.0f, 0.7f, 0xB36Eu); }},
    };
}

}  // namespace soundgen
