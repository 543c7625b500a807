// The level music: for each theme a calm and a high-intensity loop of the same
// length, tempo and chords, so the two layers can cross-fade in step; boss
// tracks, boss pulses, the victory sting and the defeat track. Each theme has
// its own tempo, key, scale and sounds, so a player can tell them apart.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/seeded_stream.hpp"
#include "synth.hpp"

namespace soundgen {

namespace {

enum class Voice { Square, Saw, Sine, Pluck };

struct Style {
    const char* name;
    float bpm;
    float root;  // Hz of the key's tonic, the bass octave
    std::array<int, 7> scale;
    std::array<int, 4> chords;  // scale degree of each bar's chord
    Voice lead;
    float drums;  // loudness of the kit in the high layer
    bool metal;   // clanks instead of a snare
    bool toms;    // the big drums of the original theme
    std::uint32_t seed;
};

const Style kStyles[] = {
    {"original",
     132,
     55.0f,
     {0, 3, 5, 7, 10, 12, 15},
     {0, 3, 4, 3},
     Voice::Square,
     1.0f,
     false,
     true,
     0x0A1u},
    {"jungle_blue",
     118,
     65.4f,
     {0, 2, 4, 5, 7, 9, 11},
     {0, 4, 5, 3},
     Voice::Pluck,
     0.8f,
     false,
     false,
     0x0B2u},
    {"jungle_red",
     108,
     61.7f,
     {0, 2, 3, 5, 7, 8, 10},
     {0, 5, 3, 4},
     Voice::Saw,
     0.9f,
     false,
     false,
     0x0C3u},
    {"factory",
     124,
     49.0f,
     {0, 2, 3, 5, 7, 8, 11},
     {0, 0, 5, 4},
     Voice::Square,
     1.0f,
     true,
     false,
     0x0D4u},
    {"hell", 92, 46.2f, {0, 1, 3, 4, 6, 7, 9}, {0, 1, 0, 4}, Voice::Saw, 1.1f, false, true, 0x0E5u},
    {"alien",
     100,
     58.3f,
     {0, 2, 4, 6, 8, 10, 12},
     {0, 2, 1, 3},
     Voice::Sine,
     0.7f,
     true,
     false,
     0x0F6u},
    {"desert",
     112,
     51.9f,
     {0, 1, 4, 5, 7, 8, 10},
     {0, 1, 0, 6},
     Voice::Pluck,
     0.9f,
     false,
     true,
     0x107u},
};

float NoteHz(const Style& s, int degree, int octave) {
    const int d = ((degree % 7) + 7) % 7;
    const int o = octave + (degree < 0 ? (degree - 6) / 7 : degree / 7);
    return s.root * std::pow(2.0f, static_cast<float>(s.scale[d] + 12 * o) / 12.0f);
}

float Wave(Voice v, float phase) {
    const float p = phase - std::floor(phase);
    switch (v) {
        case Voice::Square:
            return p < 0.5f ? 0.6f : -0.6f;
        case Voice::Saw:
            return 2.0f * p - 1.0f;
        case Voice::Sine:
            return std::sin(kTau * p);
        case Voice::Pluck:
            return std::sin(kTau * p) + 0.3f * std::sin(2.0f * kTau * p);
    }
    return 0.0f;
}

// Adds one note into `s` at `start` seconds.
void Note(std::vector<float>& s, float start, float length, float hz, float gain, Voice v,
          float attack, float decay, bool wrap) {
    const auto from = static_cast<std::size_t>(start * kRate);
    const auto n = static_cast<std::size_t>((length + decay * 3.0f) * kRate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t at = from + i;
        if (at >= s.size()) {
            if (!wrap) break;
            at %= s.size();  // a note over the loop's end sounds at its start
        }
        const float t = static_cast<float>(i) / kRate;
        phase += hz / kRate;
        float env = t < attack ? t / attack : (t < length ? 1.0f : std::exp(-(t - length) / decay));
        if (v == Voice::Pluck) env *= std::exp(-t / (length * 0.6f + 0.05f));
        s[at] += gain * env * Wave(v, phase);
    }
}

void Kick(std::vector<float>& s, float start, float gain) {
    const auto from = static_cast<std::size_t>(start * kRate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.25f * kRate) && from + i < s.size();
         ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += (50.0f + 120.0f * std::exp(-t / 0.03f)) / kRate;
        s[from + i] += gain * std::sin(kTau * phase) * std::exp(-t / 0.09f);
    }
}

void Hit(std::vector<float>& s, Noise& n, float start, float gain, float decay, float tone,
         float toneHz) {
    const auto from = static_cast<std::size_t>(start * kRate);
    float lp = 0.0f;
    for (std::size_t i = 0;
         i < static_cast<std::size_t>(decay * 5.0f * kRate) && from + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        lp += 0.6f * (n.Next() - lp);
        s[from + i] +=
            gain * std::exp(-t / decay) * ((1.0f - tone) * lp + tone * std::sin(kTau * toneHz * t));
    }
}

std::vector<float> Loop(const Style& st, bool high) {
    const float beat = 60.0f / st.bpm;
    const int bars = 4;
    auto s = Buffer(beat * 4.0f * static_cast<float>(bars));
    Noise n(st.seed);
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = st.chords[static_cast<std::size_t>(bar)];
        const float t0 = static_cast<float>(bar) * 4.0f * beat;
        // The pad: the chord held over the bar.
        for (int k : {0, 2, 4})
            Note(s, t0, 4.0f * beat * 0.9f, NoteHz(st, chord + k, 2), high ? 0.06f : 0.09f,
                 Voice::Saw, 0.3f, 0.4f, true);
        // The bass: on one and three when calm, every eighth when the fight is on.
        const int steps = high ? 8 : 2;
        for (int i = 0; i < steps; ++i) {
            const float at = t0 + static_cast<float>(i) * 4.0f * beat / static_cast<float>(steps);
            const int degree = chord + ((high && i % 4 == 3) ? 4 : 0);
            Note(s, at, 4.0f * beat / static_cast<float>(steps) * 0.7f, NoteHz(st, degree, 0),
                 high ? 0.28f : 0.22f, high ? Voice::Square : Voice::Sine, 0.005f, 0.06f, true);
        }
        // Percussion.
        for (int i = 0; i < 16; ++i) {
            const float at = t0 + static_cast<float>(i) * beat / 4.0f;
            if (high) {
                if (i % 4 == 0) Kick(s, at, 0.7f * st.drums);
                if (st.toms && (i == 10 || i == 14))
                    Hit(s, n, at, 0.35f * st.drums, 0.08f, 0.8f, 110.0f);
                if (i % 8 == 4)
                    Hit(s, n, at, 0.45f * st.drums, st.metal ? 0.05f : 0.06f,
                        st.metal ? 0.6f : 0.1f, st.metal ? 900.0f : 200.0f);
                Hit(s, n, at, 0.12f * st.drums, 0.012f, 0.0f, 0.0f);  // hats
            } else if (i % 4 == 2) {
                Hit(s, n, at, 0.06f, 0.015f, 0.0f, 0.0f);  // a soft shaker
            }
        }
        // The lead: an arpeggio over the chord in the fight; a few slow notes when calm.
        engine::SeededStream pick(static_cast<std::int32_t>(st.seed) + bar);
        const int notes = high ? 16 : 4;
        for (int i = 0; i < notes; ++i) {
            if (!high && pick.Next(0, 3) == 0) continue;
            const float at = t0 + static_cast<float>(i) * 4.0f * beat / static_cast<float>(notes);
            const int degree =
                chord + std::array<int, 4>{0, 2, 4, 7}[static_cast<std::size_t>(pick.Next(0, 4))];
            Note(s, at, 4.0f * beat / static_cast<float>(notes) * 0.6f, NoteHz(st, degree, 3),
                 high ? 0.11f : 0.08f, st.lead, 0.01f, 0.08f, true);
        }
    }
    return s;
}

std::shared_ptr<engine::AudioClip> Boss(const char* name, float bpm, float root, std::uint32_t seed,
                                        bool pulse) {
    Style st{name,   bpm,  root, {0, 1, 3, 5, 7, 8, 10}, {0, 1, 5, 4}, Voice::Saw, 1.2f,
             !pulse, true, seed};
    auto s = Loop(st, !pulse);
    if (pulse) {
        // A pulse: the calm loop over a throbbing low drone.
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = T(i);
            const float throb = 0.5f + 0.5f * std::sin(kTau * (bpm / 60.0f) * t);
            s[i] += 0.25f * throb * std::sin(kTau * root * t);
        }
    }
    return FinishLoop(name, std::move(s));
}

std::shared_ptr<engine::AudioClip> Sting(const char* name, bool victory) {
    auto s = Buffer(victory ? 3.0f : 4.0f);
    const Style st{name,  120,   65.4f, {0, 2, 4, 5, 7, 9, 11}, {0, 0, 0, 0}, Voice::Square, 1,
                   false, false, 1};
    const int up[] = {0, 2, 4, 7, 9, 11, 14};
    for (int i = 0; i < 7; ++i) {
        const int degree = victory ? up[i] : 10 - i * 2;
        const float at = static_cast<float>(i) * (victory ? 0.18f : 0.45f);
        Note(s, at, victory ? 0.16f : 0.4f, NoteHz(st, degree, victory ? 2 : 1), 0.3f,
             victory ? Voice::Square : Voice::Saw, 0.01f, 0.3f, false);
    }
    // The last chord held.
    const float end = victory ? 1.3f : 3.1f;
    for (int k : {0, 2, 4})
        Note(s, end, victory ? 1.2f : 0.6f, NoteHz(st, (victory ? 7 : 0) + k, 2), 0.2f, Voice::Saw,
             0.02f, 0.4f, false);
    return Finish(name, std::move(s), 0.8f);
}

// The fighting layer driven into a soft limit: louder and denser than the calm
// layer at the same peak, so a fight is heard to grow.
std::vector<float> Driven(std::vector<float> s, float drive) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    if (peak <= 0.0f) return s;
    for (float& v : s) v = std::tanh(drive * v / peak);
    return s;
}

}  // namespace

std::vector<Recipe> MusicRecipes() {
    std::vector<Recipe> out;
    for (const Style& st : kStyles) {
        const std::string base = st.name;
        out.push_back({"music_" + base + "_low", [&st, base] {
                           return FinishLoop("music_" + base + "_low", Loop(st, false));
                       }});
        out.push_back({"music_" + base + "_high", [&st, base] {
                           return FinishLoop("music_" + base + "_high",
                                             Driven(Loop(st, true), 3.0f));
                       }});
    }
    out.push_back(
        {"music_boss_a", [] { return Boss("music_boss_a", 150, 55.0f, 0xB05Au, false); }});
    out.push_back(
        {"music_boss_b", [] { return Boss("music_boss_b", 140, 49.0f, 0xB05Bu, false); }});
    out.push_back(
        {"music_boss_c", [] { return Boss("music_boss_c", 160, 61.7f, 0xB05Cu, false); }});
    out.push_back(
        {"music_pulse_a", [] { return Boss("music_pulse_a", 96, 41.2f, 0x9A15u, true); }});
    out.push_back(
        {"music_pulse_b", [] { return Boss("music_pulse_b", 84, 46.2f, 0x9B15u, true); }});
    out.push_back({"music_victory", [] { return Sting("music_victory", true); }});
    out.push_back({"music_defeat", [] { return Sting("music_defeat", false); }});
    return out;
}

}  // namespace soundgen
