// The chains: a link snapping with a ring of iron, and the rattle of loose
// links shattering on the ground.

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

}  // namespace

std::vector<Recipe> ChainSoundRecipes() {
    return {{"chain_snap", ChainSnap}, {"chain_rattle", ChainRattle}};
}

}  // namespace soundgen
