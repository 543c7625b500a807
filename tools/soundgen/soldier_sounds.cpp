// The enemy soldiers' voices and rifles: the "Hey!" when one notices a hero,
// the puzzled "Huh?", the lured "Ooh?", a laugh, a panicked howl, the shout
// as he leaps out of hiding and the grunt of a throw; and three rifle reports, one for each of the
// trooper's voice sets, so a squad does not fire as one gun; and the armoured
// suit's minigun whirr and its self-destruct beep.

#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A rifle's crack: a bright burst of noise over a falling thump. `bright` is the
// noise's low-pass factor, `thumpHz` the body's start pitch, `tail` its decay.
std::shared_ptr<engine::AudioClip> Rifle(const std::string& name, float bright, float thumpHz,
                                         float tail, std::uint32_t seed) {
    auto s = Buffer(0.3f);
    Noise n(seed);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += bright * (n.Next() - lp);
        phase += kTau * (thumpHz - 260.0f * t) / kRate;
        s[i] = lp * Envelope(t, 0.0008f, 0.03f) +
               0.5f * std::sin(phase) * Envelope(t, 0.002f, tail) +
               0.25f * n.Next() * Envelope(t, 0.01f, tail * 1.8f);
    }
    return Finish(name, std::move(s), 0.85f);
}

// The armoured suit's minigun: a whirring hum with a rattle of barrels,
// looped while it spins, and the same slowing to a stop.
std::shared_ptr<engine::AudioClip> MinigunWhirr(const std::string& name, float seconds,
                                                bool runDown) {
    auto s = Buffer(seconds);
    Noise n(runDown ? 0x521u : 0x520u);
    float lp = 0.0f, phase = 0.0f, rattle = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float k = runDown ? std::max(0.05f, 1.0f - t / seconds) : 1.0f;
        lp += 0.2f * (n.Next() - lp);
        phase += kTau * 95.0f * k / kRate;
        rattle += kTau * 38.0f * k / kRate;
        const float clack = std::sin(rattle) > 0.8f ? 1.0f : 0.35f;
        const float env = runDown ? Envelope(t, 0.005f, 0.45f) : 1.0f;
        s[i] = (0.6f * std::sin(phase) + 0.5f * lp * clack) * env;
    }
    return runDown ? Finish(name, std::move(s), 0.7f) : FinishLoop(name, std::move(s), 0.7f);
}

// A doomed suit's countdown: a short electronic beep.
std::shared_ptr<engine::AudioClip> SuitCountdown() {
    auto s = Buffer(0.12f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * 1320.0f / kRate;
        s[i] = (std::sin(phase) > 0.0f ? 0.6f : -0.6f) * Envelope(t, 0.003f, 0.05f);
    }
    return Finish("suit_countdown", std::move(s), 0.7f);
}

}  // namespace

std::vector<Recipe> SoldierSoundRecipes() {
    const auto line = &SpokenLine;
    std::vector<Recipe> out = {
        line("soldier_greet", {{'s', kEH1, kEH2, 185, 0.28f}}, 0x501u),
        line("soldier_confused", {{'s', kUH1, kUH2, 125, 0.14f}, {' ', kUH1, kUH2, 160, 0.2f}},
             0x502u),
        line("soldier_attracted", {{'w', kOO1, kOO2, 140, 0.2f}, {' ', kOO1, kOO2, 180, 0.26f}},
             0x503u),
        line("soldier_laugh",
             {{'s', kAH1, kAH2, 150, 0.13f},
              {'s', kAH1, kAH2, 144, 0.13f},
              {'s', kAH1, kAH2, 134, 0.2f}},
             0x504u),
        line("soldier_panic", {{' ', kAH1, kAH2, 270, 0.22f}, {' ', kAH1, kAH2, 250, 0.3f}},
             0x505u),
        line("soldier_shout", {{'s', kEE1, kEE2, 205, 0.07f}, {' ', kAH1, kAH2, 215, 0.22f}},
             0x506u),
        line("soldier_throw", {{'k', kUH1, kUH2, 150, 0.14f}}, 0x507u),
    };
    struct Gun {
        const char* name;
        float bright, thumpHz, tail;
        std::uint32_t seed;
    };
    const Gun guns[] = {{"soldier_rifle_a", 0.5f, 170.0f, 0.05f, 0x511u},
                        {"soldier_rifle_b", 0.35f, 140.0f, 0.07f, 0x512u},
                        {"soldier_rifle_c", 0.62f, 200.0f, 0.04f, 0x513u}};
    for (const Gun& g : guns)
        out.push_back({g.name, [g] { return Rifle(g.name, g.bright, g.thumpHz, g.tail, g.seed); }});
    out.push_back({"minigun_spin", [] { return MinigunWhirr("minigun_spin", 0.5f, false); }});
    out.push_back({"minigun_stop", [] { return MinigunWhirr("minigun_stop", 0.7f, true); }});
    out.push_back({"suit_countdown", SuitCountdown});
    return out;
}

}  // namespace soundgen
