// The sounds of moving units: a footstep, a landing and a take-off for every
// kind of ground (each ground filtered and pitched apart, so a player hears
// what is underfoot), the knife on a wall, ladder rungs, and the voices of
// heroes, soldiers and dogs (hurt, death, the stunned daze, the frozen scream).

#include <algorithm>
#include <cmath>
#include <string>

#include "synth.hpp"

namespace soundgen {

namespace {

struct Ground {
    const char* name;
    float brightness;  // low-pass factor of the noise, 0..1
    float ringHz;      // a tone the surface rings with (0: none)
    std::uint32_t seed;
};
const Ground kGrounds[] = {{"dirt", 0.08f, 0.0f, 0xD127u},    {"stone", 0.35f, 0.0f, 0x5703u},
                           {"metal", 0.6f, 1900.0f, 0x3E7Au}, {"wood", 0.2f, 420.0f, 0x3009u},
                           {"grass", 0.5f, 0.0f, 0x6A55u},    {"gunk", 0.05f, 90.0f, 0x6C4Bu}};

// A noise burst through a one-pole low-pass with an optional ring.
std::shared_ptr<engine::AudioClip> Tap(const std::string& name, float seconds, const Ground& g,
                                       float decay, float thumpHz) {
    auto s = Buffer(seconds);
    Noise n(g.seed ^ static_cast<std::uint32_t>(name.size() * 0x9E37u));
    float lp = 0.0f, phase = 0.0f, ring = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += g.brightness * (n.Next() - lp);
        phase += kTau * thumpHz / kRate;
        ring += kTau * g.ringHz / kRate;
        float v = lp * Envelope(t, 0.002f, decay);
        if (thumpHz > 0.0f) v += 0.6f * std::sin(phase) * Envelope(t, 0.002f, decay * 1.5f);
        if (g.ringHz > 0.0f) v += 0.35f * std::sin(ring) * Envelope(t, 0.002f, decay * 2.0f);
        s[i] = v;
    }
    return Finish(name, std::move(s));
}

// A voice: a tone gliding from `from` to `to` hertz with a buzz of harmonics.
std::shared_ptr<engine::AudioClip> Voice(const std::string& name, float seconds, float from,
                                         float to, float wobbleHz, float buzz) {
    auto s = Buffer(seconds);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), u = t / seconds;
        const float hz = (from + (to - from) * u) * (1.0f + 0.04f * std::sin(kTau * wobbleHz * t));
        phase += kTau * hz / kRate;
        float v =
            std::sin(phase) + buzz * std::sin(2.0f * phase) + 0.5f * buzz * std::sin(3.0f * phase);
        s[i] = v * Envelope(t, 0.01f, seconds * 0.4f);
    }
    return Finish(name, std::move(s), 0.7f);
}

struct Speaker {
    const char* name;
    float pitch, buzz;
};
const Speaker kSpeakers[] = {{"hero", 1.0f, 0.5f}, {"soldier", 0.8f, 0.8f}, {"dog", 1.6f, 0.3f}};

}  // namespace

std::vector<Recipe> UnitSoundRecipes() {
    std::vector<Recipe> out;
    for (const Ground& g : kGrounds) {
        const std::string n = g.name;
        out.push_back({"step_" + n, [g, n] { return Tap("step_" + n, 0.09f, g, 0.02f, 0.0f); }});
        out.push_back({"land_" + n, [g, n] { return Tap("land_" + n, 0.2f, g, 0.05f, 90.0f); }});
        out.push_back(
            {"takeoff_" + n, [g, n] { return Tap("takeoff_" + n, 0.14f, g, 0.035f, 140.0f); }});
    }
    const Ground knife{"knife", 0.7f, 2600.0f, 0x4B1Fu}, rung{"rung", 0.3f, 700.0f, 0x2A99u};
    out.push_back({"knife_wall", [knife] { return Tap("knife_wall", 0.12f, knife, 0.03f, 0.0f); }});
    out.push_back({"ladder_rung", [rung] { return Tap("ladder_rung", 0.1f, rung, 0.025f, 0.0f); }});
    for (const Speaker& sp : kSpeakers) {
        const std::string n = sp.name;
        const float p = sp.pitch, b = sp.buzz;
        out.push_back(
            {"hurt_" + n, [n, p, b] { return Voice("hurt_" + n, 0.22f, 420 * p, 300 * p, 9, b); }});
        out.push_back({"death_" + n,
                       [n, p, b] { return Voice("death_" + n, 0.6f, 380 * p, 140 * p, 5, b); }});
        out.push_back({"dizzy_" + n,
                       [n, p, b] { return Voice("dizzy_" + n, 0.5f, 300 * p, 330 * p, 3, b); }});
        out.push_back({"scream_" + n,
                       [n, p, b] { return Voice("scream_" + n, 0.45f, 600 * p, 800 * p, 12, b); }});
        out.push_back({"effort_" + n,
                       [n, p, b] { return Voice("effort_" + n, 0.15f, 250 * p, 220 * p, 4, b); }});
    }
    return out;
}

}  // namespace soundgen
