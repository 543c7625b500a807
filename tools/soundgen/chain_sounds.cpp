// The chains: a link snapping with a ring of iron, and the rattle of loose
// links shattering on the ground; and the ropes of a caged prisoner breaking.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A sharp metal crack, then two ringing partials dying away.
std::shared_ptr<engine::AudioClip> ChainSnap() {
    auto s = Buffer(0.5f);
    Noise n(0xC4A1u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.8f * n.Next() * Envelope(t, 0.0005f, 0.01f) +
               0.3f * std::sin(kTau * 1850.0f * t) * Envelope(t, 0.001f, 0.18f) +
               0.2f * std::sin(kTau * 2730.0f * t) * Envelope(t, 0.001f, 0.1f);
    }
    return Finish("chain_snap", std::move(s));
}

// A run of small clinks: links bouncing apart.
std::shared_ptr<engine::AudioClip> ChainRattle() {
    auto s = Buffer(0.6f);
    Noise n(0xC4A2u);
    const float hits[] = {0.0f, 0.07f, 0.15f, 0.21f, 0.32f, 0.41f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        float v = 0.0f;
        for (float h : hits)
            if (t >= h)
                v += 0.25f * std::sin(kTau * (2200.0f + 900.0f * h) * (t - h)) *
                     Envelope(t - h, 0.0005f, 0.03f);
        s[i] = v + 0.15f * n.Next() * Envelope(t, 0.001f, 0.05f);
    }
    return Finish("chain_rattle", std::move(s));
}

// Ropes tearing: three quick dry snaps of fibre, each a burst of bright noise
// with a short woody thump, the last one loudest.
std::shared_ptr<engine::AudioClip> RopesBreak() {
    auto s = Buffer(0.45f);
    Noise n(0x2095u);
    float hp = 0.0f, prev = 0.0f;
    const float snaps[3] = {0.0f, 0.07f, 0.16f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float x = n.Next();
        hp = 0.7f * (hp + x - prev);
        prev = x;
        float v = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float u = t - snaps[k];
            if (u < 0.0f) continue;
            const float loud = 0.6f + 0.2f * static_cast<float>(k);
            v += loud *
                 (hp * Envelope(u, 0.001f, 0.04f) +
                  0.5f * std::sin(kTau * (220.0f - 600.0f * u) * u) * Envelope(u, 0.001f, 0.03f));
        }
        s[i] = v;
    }
    return Finish("rescue_ropes_break", std::move(s));
}

}  // namespace

std::vector<Recipe> ChainSoundRecipes() {
    return {{"chain_snap", ChainSnap},
            {"chain_rattle", ChainRattle},
            {"rescue_ropes_break", RopesBreak}};
}

}  // namespace soundgen
