// The hell's creatures: the hell dog's growl, yelp, bite, chewing, the wet
// spit of an egg and its gorged groan; the undead soldier's bones knitting as
// he rises, his rattling voice and his moan; the skinned mook's murmur and
// scream; the devil's laugh.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A growl: a low buzzing tone wobbling under rough noise.
std::shared_ptr<engine::AudioClip> Growl(const std::string& name, float seconds, float pitch,
                                         std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.1f * (n.Next() - lp);
        phase += kTau * pitch * (1.0f + 0.08f * std::sin(kTau * 7.0f * t)) / 44100.0f;
        const float buzz = std::sin(phase) + 0.5f * std::sin(2.0f * phase + 0.3f);
        const float fade = std::min(1.0f, t / 0.04f) * std::min(1.0f, (seconds - t) / 0.1f);
        s[i] = (0.6f * buzz * (0.6f + 0.4f * lp) + 0.8f * lp) * fade;
    }
    return Finish(name, std::move(s));
}

// A sharp yelp falling in pitch.
std::shared_ptr<engine::AudioClip> Yelp() {
    auto s = Buffer(0.3f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (1100.0f - 1800.0f * t) / 44100.0f;
        s[i] = (std::sin(phase) + 0.3f * std::sin(3.0f * phase)) * Envelope(t, 0.004f, 0.11f);
    }
    return Finish("hell_dog_yelp", std::move(s));
}

// Teeth snapping shut on flesh.
std::shared_ptr<engine::AudioClip> Bite() {
    auto s = Buffer(0.16f);
    Noise n(0xB17Eu);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        s[i] =
            0.9f * n.Next() * Envelope(t, 0.0005f, 0.01f) + 1.2f * lp * Envelope(t, 0.002f, 0.05f);
    }
    return Finish("hell_dog_bite", std::move(s));
}

// Wet chewing: three soft squelches.
std::shared_ptr<engine::AudioClip> Chew() {
    auto s = Buffer(0.45f);
    Noise n(0xC4E3u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.05f * (n.Next() - lp);
        const float beat = std::fmod(t, 0.15f);
        s[i] = 2.2f * lp * Envelope(beat, 0.01f, 0.05f);
    }
    return Finish("hell_dog_chew", std::move(s));
}

// A gulping retch and a wet pop: an egg coming up.
std::shared_ptr<engine::AudioClip> Spit() {
    auto s = Buffer(0.35f);
    Noise n(0x5B17u);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.07f * (n.Next() - lp);
        phase += kTau * (180.0f + 420.0f * t) / 44100.0f;
        s[i] = 0.7f * std::sin(phase) * Envelope(t, 0.02f, 0.12f) +
               1.6f * lp * Envelope(std::max(0.0f, t - 0.18f), 0.002f, 0.06f) *
                   (t > 0.18f ? 1.0f : 0.0f);
    }
    return Finish("hell_dog_spit", std::move(s));
}

// Bones clicking into place, faster and faster, over a breath.
std::shared_ptr<engine::AudioClip> BonesKnit() {
    auto s = Buffer(0.7f);
    Noise n(0xB0E5u);
    float lp = 0.0f;
    float next = 0.0f, gap = 0.12f;
    float clickAt = -1.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        if (t >= next) {
            clickAt = t;
            next = t + gap;
            gap *= 0.8f;
        }
        lp += 0.02f * (n.Next() - lp);
        const float click =
            clickAt >= 0.0f ? n.Next() * Envelope(t - clickAt, 0.0003f, 0.006f) : 0.0f;
        s[i] = 0.8f * click + 1.5f * lp * std::min(1.0f, t / 0.5f);
    }
    return Finish("undead_rise", std::move(s));
}

// A hollow rattle: a jaw clattering.
std::shared_ptr<engine::AudioClip> Rattle(const std::string& name, float seconds, float rate,
                                          std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float beat = std::fmod(t, 1.0f / rate);
        s[i] = (0.7f * n.Next() * Envelope(beat, 0.0005f, 0.008f) +
                0.3f * std::sin(kTau * 420.0f * t) * Envelope(beat, 0.001f, 0.02f)) *
               std::min(1.0f, (seconds - t) / 0.05f);
    }
    return Finish(name, std::move(s));
}

}  // namespace

std::vector<Recipe> HellSoundRecipes() {
    return {
        {"hell_dog_growl", [] { return Growl("hell_dog_growl", 0.6f, 95.0f, 0x6A01u); }},
        {"hell_dog_gorged", [] { return Growl("hell_dog_gorged", 0.9f, 70.0f, 0x6A02u); }},
        {"hell_dog_yelp", Yelp},
        {"hell_dog_bite", Bite},
        {"hell_dog_chew", Chew},
        {"hell_dog_spit", Spit},
        {"undead_rise", BonesKnit},
        {"undead_rattle", [] { return Rattle("undead_rattle", 0.4f, 22.0f, 0x0DD1u); }},
        {"undead_moan", [] { return Growl("undead_moan", 0.8f, 140.0f, 0x0DD2u); }},
        // The skinned mook's wet murmur on a hero's back, and his scream.
        {"skinned_murmur", [] { return Growl("skinned_murmur", 0.5f, 180.0f, 0x5C1Au); }},
        SpokenLine("skinned_scream", {{'s', kEE1, kEE2, 320.0f, 0.5f}}, 0x5C1Bu),
        // The devil's laugh: a deep "ha ha ha ha", falling.
        SpokenLine("satan_laugh",
                   {{' ', kAH1, kAH2, 105.0f, 0.16f},
                    {' ', kAH1, kAH2, 100.0f, 0.16f},
                    {' ', kAH1, kAH2, 94.0f, 0.16f},
                    {' ', kAH1, kAH2, 86.0f, 0.22f}},
                   0x5A7Au),
    };
}

}  // namespace soundgen
