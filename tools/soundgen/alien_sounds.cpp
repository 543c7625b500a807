// The aliens' voices: the climbers' hiss and screech, the rake of a claw, a
// dry chitter, the death gurgle; the face-hugger's small chitter, squeal and the
// wet slap of it latching on.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Breath through teeth: band-passed noise swelling and fading.
std::shared_ptr<engine::AudioClip> Hiss(const std::string& name, float seconds, float bright,
                                        std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += bright * (n.Next() - lp);
        lp2 += 0.5f * bright * (lp - lp2);
        const float swell =
            std::min(1.0f, t / (0.3f * seconds)) * std::min(1.0f, (seconds - t) / (0.4f * seconds));
        s[i] = 2.0f * (lp - lp2) * swell;
    }
    return Finish(name, std::move(s));
}

// A shriek: a rough tone sliding up, then down, over hiss.
std::shared_ptr<engine::AudioClip> Screech(const std::string& name, float seconds, float pitch,
                                           std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), u = t / seconds;
        lp += 0.3f * (n.Next() - lp);
        const float f = pitch * (1.0f + 0.6f * std::sin(3.1415927f * u)) *
                        (1.0f + 0.03f * std::sin(kTau * 31.0f * t));
        phase += kTau * f / 44100.0f;
        const float tone =
            std::sin(phase) + 0.4f * std::sin(2.0f * phase) + 0.2f * std::sin(3.0f * phase);
        const float fade = std::min(1.0f, t / 0.03f) * std::min(1.0f, (seconds - t) / 0.12f);
        s[i] = (0.5f * tone * (0.7f + 0.3f * lp) + 0.35f * lp) * fade;
    }
    return Finish(name, std::move(s));
}

// Clicks in a quick run: mandibles.
std::shared_ptr<engine::AudioClip> Chitter(const std::string& name, float seconds, float gap,
                                           std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float beat = std::fmod(t, gap);
        s[i] = 0.9f * n.Next() * Envelope(beat, 0.0004f, 0.006f) +
               0.3f * std::sin(kTau * 1900.0f * t) * Envelope(beat, 0.0005f, 0.01f);
    }
    return Finish(name, std::move(s));
}

// A rake: three quick scrapes of noise.
std::shared_ptr<engine::AudioClip> Claw() {
    auto s = Buffer(0.22f);
    Noise n(0xC1A3u);
    float hp = 0.0f, last = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float v = n.Next();
        hp = 0.8f * (hp + v - last);
        last = v;
        const float beat = std::fmod(t, 0.06f);
        s[i] = 1.1f * hp * Envelope(beat, 0.001f, 0.025f);
    }
    return Finish("alien_claw", std::move(s));
}

// A gurgle falling away: bubbling low tone and wet noise.
std::shared_ptr<engine::AudioClip> Death() {
    auto s = Buffer(0.6f);
    Noise n(0xDEA7u);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.06f * (n.Next() - lp);
        phase +=
            kTau * (420.0f - 500.0f * t) * (1.0f + 0.2f * std::sin(kTau * 23.0f * t)) / 44100.0f;
        s[i] = (0.6f * std::sin(phase) + 1.8f * lp) * Envelope(t, 0.01f, 0.25f);
    }
    return Finish("alien_death", std::move(s));
}

// A wet slap and a squelch: the hugger taking hold of a face.
std::shared_ptr<engine::AudioClip> Latch() {
    auto s = Buffer(0.3f);
    Noise n(0x1A7Cu);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.12f * (n.Next() - lp);
        s[i] = 1.0f * n.Next() * Envelope(t, 0.0005f, 0.015f) +
               1.8f * lp * Envelope(std::max(0.0f, t - 0.05f), 0.01f, 0.1f) *
                   (t > 0.05f ? 1.0f : 0.0f);
    }
    return Finish("hugger_latch", std::move(s));
}

}  // namespace

std::vector<Recipe> AlienSoundRecipes() {
    return {
        {"alien_hiss", [] { return Hiss("alien_hiss", 0.5f, 0.35f, 0xA11Eu); }},
        {"alien_screech", [] { return Screech("alien_screech", 0.55f, 620.0f, 0xA12Eu); }},
        {"alien_chitter", [] { return Chitter("alien_chitter", 0.3f, 0.03f, 0xA13Eu); }},
        {"alien_claw", Claw},
        {"alien_death", Death},
        {"hugger_chitter", [] { return Chitter("hugger_chitter", 0.25f, 0.02f, 0xB11Eu); }},
        {"hugger_squeal", [] { return Screech("hugger_squeal", 0.3f, 1300.0f, 0xB12Eu); }},
        {"hugger_latch", Latch},
    };
}

}  // namespace soundgen
