// The alien ground: an explosive earth cell bursting in acid, flesh tearing,
// the wet creep of flesh growing back and the soft slap as it closes, an egg's
// pulse and its opening, a tube mouth's gulp and spit, and the squelches of
// something carried through a tube (wet and fleshy in the alien tubes, a hollow
// gurgle in the city's pipes).

#include <cmath>
#include <cstdint>

#include "synth.hpp"

namespace soundgen {

namespace {

// A wet boom with a long fizz of acid after it.
std::shared_ptr<engine::AudioClip> AcidBurst() {
    auto s = Buffer(0.9f);
    Noise n(0xAC1Du);
    float lp = 0.0f, hp = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float x = n.Next();
        lp += 0.05f * (x - lp);
        hp = 0.85f * (hp + x - prev);
        prev = x;
        s[i] = 1.6f * lp * Envelope(t, 0.002f, 0.25f) +
               0.5f * std::sin(kTau * (70.0f - 30.0f * t) * t) * Envelope(t, 0.002f, 0.3f) +
               0.18f * hp * Envelope(t, 0.05f, 0.8f);
    }
    return Finish("alien_acid_burst", std::move(s));
}

// A short tearing squelch.
std::shared_ptr<engine::AudioClip> FleshTear() {
    auto s = Buffer(0.35f);
    Noise n(0xF1E5u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.12f * (n.Next() - lp);
        s[i] = 1.5f * lp * (0.6f + 0.4f * std::sin(kTau * 31.0f * t)) * Envelope(t, 0.004f, 0.18f);
    }
    return Finish("alien_flesh_tear", std::move(s));
}

// A slow rising wet creak: tissue creeping back into place.
std::shared_ptr<engine::AudioClip> FleshGrow() {
    auto s = Buffer(0.9f);
    Noise n(0x6E0Fu);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.04f * (n.Next() - lp);
        const float wob = 0.5f + 0.5f * std::sin(kTau * (6.0f + 10.0f * t) * t);
        s[i] = 1.2f * lp * wob * Envelope(t, 0.15f, 0.5f) +
               0.15f * std::sin(kTau * (110.0f + 90.0f * t) * t) * Envelope(t, 0.2f, 0.5f);
    }
    return Finish("alien_flesh_grow", std::move(s));
}

// The soft slap of a cell closing.
std::shared_ptr<engine::AudioClip> FleshClose() {
    auto s = Buffer(0.2f);
    Noise n(0xC105u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        s[i] = 1.3f * lp * Envelope(t, 0.002f, 0.06f) +
               0.3f * std::sin(kTau * 180.0f * t) * Envelope(t, 0.002f, 0.05f);
    }
    return Finish("alien_flesh_close", std::move(s));
}

// A low leathery throb: an egg pulsing.
std::shared_ptr<engine::AudioClip> EggPulse() {
    auto s = Buffer(0.3f);
    Noise n(0xE661u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.03f * (n.Next() - lp);
        s[i] = 0.8f * std::sin(kTau * (55.0f + 20.0f * t) * t) * Envelope(t, 0.03f, 0.15f) +
               1.5f * lp * Envelope(t, 0.02f, 0.12f);
    }
    return Finish("alien_egg_pulse", std::move(s));
}

// A wet peel and a hiss: the egg's lips parting and the hugger leaping out.
std::shared_ptr<engine::AudioClip> EggOpen() {
    auto s = Buffer(0.6f);
    Noise n(0xE6F0u);
    float lp = 0.0f, hp = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float x = n.Next();
        lp += 0.1f * (x - lp);
        hp = 0.9f * (hp + x - prev);
        prev = x;
        s[i] = 1.3f * lp * Envelope(t, 0.01f, 0.2f) +
               0.4f * hp * Envelope(t - 0.15f, 0.02f, 0.3f) * (t > 0.15f ? 1.0f : 0.0f);
    }
    return Finish("alien_egg_open", std::move(s));
}

// A deep gulp: a tube mouth swallowing.
std::shared_ptr<engine::AudioClip> TubeSwallow() {
    auto s = Buffer(0.4f);
    Noise n(0x7B5Au);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.06f * (n.Next() - lp);
        s[i] = 0.9f * std::sin(kTau * (160.0f - 260.0f * t) * t) * Envelope(t, 0.01f, 0.18f) +
               1.2f * lp * Envelope(t, 0.005f, 0.12f);
    }
    return Finish("tube_swallow", std::move(s));
}

// A wet retch and spray: a tube mouth spitting something out.
std::shared_ptr<engine::AudioClip> TubeSpit() {
    auto s = Buffer(0.45f);
    Noise n(0x5B17u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.25f * (n.Next() - lp);
        s[i] = 1.1f * lp * Envelope(t, 0.01f, 0.2f) +
               0.4f * std::sin(kTau * (90.0f + 200.0f * t) * t) * Envelope(t, 0.005f, 0.1f);
    }
    return Finish("tube_spit", std::move(s));
}

// A short wet squelch of something squeezed a cell along a tube: `throb` sets
// how fast the flesh ripples, `body` the low note under it.
std::shared_ptr<engine::AudioClip> TubeSquelch(const char* name, float throb, float body,
                                               std::uint32_t seed) {
    auto s = Buffer(0.28f);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.08f * (n.Next() - lp);
        const float ripple = 0.55f + 0.45f * std::sin(kTau * throb * t);
        s[i] = 1.4f * lp * ripple * Envelope(t, 0.015f, 0.14f) +
               0.35f * std::sin(kTau * (body - 120.0f * t) * t) * Envelope(t, 0.01f, 0.1f);
    }
    return Finish(name, std::move(s));
}

// A hollow gurgle in a pipe: a bubbling note that rings a moment in the metal.
std::shared_ptr<engine::AudioClip> PipeGurgle(const char* name, float note, std::uint32_t seed) {
    auto s = Buffer(0.32f);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.05f * (n.Next() - lp);
        const float bubble = 0.5f + 0.5f * std::sin(kTau * 22.0f * t);
        s[i] = 0.5f * std::sin(kTau * (note + 40.0f * bubble) * t) * Envelope(t, 0.01f, 0.18f) +
               1.0f * lp * bubble * Envelope(t, 0.02f, 0.12f);
    }
    return Finish(name, std::move(s));
}

}  // namespace

std::vector<Recipe> AlienGroundSoundRecipes() {
    return {
        {"alien_acid_burst", AcidBurst},
        {"alien_flesh_tear", FleshTear},
        {"alien_flesh_grow", FleshGrow},
        {"alien_flesh_close", FleshClose},
        {"alien_egg_pulse", EggPulse},
        {"alien_egg_open", EggOpen},
        {"tube_swallow", TubeSwallow},
        {"tube_spit", TubeSpit},
        {"tube_squelch_a", [] { return TubeSquelch("tube_squelch_a", 28.0f, 130.0f, 0x7A51u); }},
        {"tube_squelch_b", [] { return TubeSquelch("tube_squelch_b", 36.0f, 110.0f, 0x7B52u); }},
        {"tube_squelch_c", [] { return TubeSquelch("tube_squelch_c", 22.0f, 150.0f, 0x7C53u); }},
        {"pipe_gurgle_a", [] { return PipeGurgle("pipe_gurgle_a", 210.0f, 0x91A1u); }},
        {"pipe_gurgle_b", [] { return PipeGurgle("pipe_gurgle_b", 180.0f, 0x92A2u); }},
        {"pipe_gurgle_c", [] { return PipeGurgle("pipe_gurgle_c", 240.0f, 0x93A3u); }}};
}

}  // namespace soundgen
