// The menus' sounds: two drum hits (a low one as the highlight moves, a higher
// one when an item is chosen or the screen goes back) and the deep impact of
// the title landing; the score screen's stamp of the winner's badge, the knock
// of a panel landing and the swish of one going.
#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A tuned drum: a pitch that falls from `hz` by a third, a noise skin on top.
std::shared_ptr<engine::AudioClip> Drum(const char* name, float hz, std::uint32_t seed,
                                        float seconds) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * hz * (1.0f - 0.33f * std::min(1.0f, t / 0.08f)) / kRate;
        lp += 0.3f * (n.Next() - lp);
        s[i] = std::sin(phase) * Envelope(t, 0.002f, seconds * 0.3f) +
               0.35f * lp * Envelope(t, 0.001f, 0.02f);
    }
    return Finish(name, std::move(s), 0.8f);
}

// A low boom with a crack, as the title hits the screen.
std::shared_ptr<engine::AudioClip> Impact() {
    auto s = Buffer(1.2f);
    Noise n(0x1A9AC7u);
    float phase = 0.0f, lp1 = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (70.0f - 30.0f * std::min(1.0f, t / 0.5f)) / kRate;
        const float k = 0.04f + 0.5f * std::exp(-t / 0.05f);
        lp1 += k * (n.Next() - lp1);
        lp2 += k * (lp1 - lp2);
        s[i] = 0.9f * std::sin(phase) * Envelope(t, 0.003f, 0.35f) +
               0.6f * lp2 * Envelope(t, 0.001f, 0.12f);
    }
    return Finish("menu_impact", std::move(s));
}

// A bird of prey's screech over the title: a high, rough cry that rises,
// wavers and falls away.
std::shared_ptr<engine::AudioClip> Screech() {
    const float seconds = 1.1f;
    auto s = Buffer(seconds);
    Noise n(0xEA61Eu);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), u = t / seconds;
        const float hz = 2100.0f + 700.0f * std::sin(3.14159f * std::min(1.0f, u * 1.6f)) -
                         900.0f * u + 90.0f * std::sin(kTau * 23.0f * t);
        phase += kTau * hz / kRate;
        lp += 0.45f * (n.Next() - lp);
        const float rough = 1.0f + 0.35f * std::sin(kTau * 61.0f * t);
        s[i] = (0.7f * std::sin(phase) * rough + 0.25f * std::sin(2.0f * phase) + 0.3f * lp) *
               Envelope(t, 0.04f, seconds * 0.45f);
    }
    return Finish("menu_eagle_scream", std::move(s), 0.7f);
}

// A bright stamp: a short low thump under a ringing metal clang.
std::shared_ptr<engine::AudioClip> BadgeStamp() {
    auto s = Buffer(0.7f);
    Noise n(0x5BAD6Eu);
    float thump = 0.0f, ring1 = 0.0f, ring2 = 0.0f, hp = 0.0f, last = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        thump += kTau * (120.0f - 50.0f * std::min(1.0f, t / 0.06f)) / kRate;
        ring1 += kTau * 1244.0f / kRate;
        ring2 += kTau * 1861.0f / kRate;
        const float white = n.Next();
        hp = 0.85f * (hp + white - last);
        last = white;
        s[i] = 0.7f * std::sin(thump) * Envelope(t, 0.001f, 0.09f) +
               0.3f * (std::sin(ring1) + 0.6f * std::sin(ring2)) * Envelope(t, 0.002f, 0.35f) +
               0.4f * hp * Envelope(t, 0.0005f, 0.03f);
    }
    return Finish("score_badge", std::move(s), 0.8f);
}

// Air rushing past: noise swept up through a soft band.
std::shared_ptr<engine::AudioClip> Swish() {
    const float seconds = 0.35f;
    auto s = Buffer(seconds);
    Noise n(0x5A11A7u);
    float lp = 0.0f, band = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float k = 0.05f + 0.35f * t / seconds;
        lp += k * (n.Next() - lp);
        band += 0.5f * (lp - band);
        const float rise = std::min(1.0f, t / (seconds * 0.6f));
        s[i] = (lp - band) * rise * Envelope(t, 0.0f, seconds * 0.2f) * 2.0f;
    }
    return Finish("score_panel_away", std::move(s), 0.6f);
}

}  // namespace

std::vector<Recipe> MenuSoundRecipes() {
    return {
        {"menu_drum_move", [] { return Drum("menu_drum_move", 180.0f, 0xD1u, 0.25f); }},
        {"menu_drum_act", [] { return Drum("menu_drum_act", 260.0f, 0xD2u, 0.3f); }},
        {"menu_impact", Impact},
        {"menu_eagle_scream", Screech},
        {"score_badge", BadgeStamp},
        {"score_panel_hit", [] { return Drum("score_panel_hit", 110.0f, 0xD3u, 0.2f); }},
        {"score_panel_away", Swish},
    };
}

}  // namespace soundgen
