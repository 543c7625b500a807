// The village's sounds: the dull thump of sand soaking up a shot, a tent's cloth
// tearing, the rattle of explosive ammunition cooking off in a crate and the
// crack of a statue breaking.
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Low noise with a soft body: sand taking a hit.
std::shared_ptr<engine::AudioClip> SandThud() {
    auto s = Buffer(0.25f);
    Noise n(0x5A4Du);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.06f * (n.Next() - lp);
        phase += kTau * 90.0f / kRate;
        s[i] = (1.6f * lp + 0.5f * std::sin(phase)) * Envelope(t, 0.003f, 0.06f);
    }
    return Finish("block_sand_thud", std::move(s));
}

// Bright noise in ragged bursts: cloth ripping.
std::shared_ptr<engine::AudioClip> TentTear() {
    auto s = Buffer(0.7f);
    Noise n(0x7E47u);
    float hp = 0.0f, last = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float v = n.Next();
        hp = 0.9f * (hp + v - last);
        last = v;
        const float rag =
            0.5f + 0.5f * std::sin(kTau * 23.0f * t + 3.0f * std::sin(kTau * 7.0f * t));
        s[i] = 0.6f * hp * rag * Envelope(t, 0.01f, 0.25f);
    }
    return Finish("tent_tear", std::move(s));
}

// Short clicks one after another: rounds rattling in the heat.
std::shared_ptr<engine::AudioClip> AmmunitionRattle() {
    auto s = Buffer(0.3f);
    Noise n(0xA770u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float since = std::fmod(t, 0.045f);
        s[i] = 0.7f * n.Next() * Envelope(since, 0.0005f, 0.006f) * Envelope(t, 0.001f, 0.2f);
    }
    return Finish("ammunition_rattle", std::move(s));
}

// A sharp crack over a stony rumble.
std::shared_ptr<engine::AudioClip> StatueCrack() {
    auto s = Buffer(0.5f);
    Noise n(0x57A7u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float v = n.Next();
        lp += 0.08f * (v - lp);
        s[i] = 0.8f * v * Envelope(t, 0.0005f, 0.015f) + 1.2f * lp * Envelope(t, 0.01f, 0.15f);
    }
    return Finish("statue_crack", std::move(s));
}

}  // namespace

std::vector<Recipe> VillageSoundRecipes() {
    return {{"block_sand_thud", SandThud},
            {"tent_tear", TentTear},
            {"ammunition_rattle", AmmunitionRattle},
            {"statue_crack", StatueCrack}};
}

}  // namespace soundgen
