// The poisoned pistol hero's two other voices: aroused (his heart racing:
// higher, quicker, breathless) and drowsy (his timer running low: low, slow
// and slurred), each the whole set of his voice lines
// ("hero_tavrello_aroused_yeah", "hero_tavrello_drowsy_death", ...).

#include <string>
#include <vector>

#include "synth.hpp"

namespace soundgen {

namespace {

struct Segment {
    char consonant;
    float f1, f2;
    float pitchM, seconds;
};
struct Line {
    const char* name;
    std::vector<Segment> segments;
};

// His lines, as his own voice speaks them.
const std::vector<Line>& Lines() {
    static const std::vector<Line> lines = {
        {"yeah", {{'w', kEH1, kEH2, 1.3f, 0.16f}, {' ', kAH1, kAH2, 1.45f, 0.26f}}},
        {"flex_a", {{'n', kUH1, kUH2, 0.9f, 0.34f}}},
        {"flex_b", {{'s', kAH1, kAH2, 1.4f, 0.22f}}},
        {"flex_c", {{' ', kOH1, kOH2, 1.1f, 0.2f}, {'w', kEH1, kEH2, 1.35f, 0.24f}}},
        {"death", {{' ', kAH1, kAH2, 1.6f, 0.2f}, {' ', kOH1, kOH2, 1.0f, 0.45f}}},
        {"jump", {{'k', kUH1, kUH2, 1.1f, 0.1f}}},
        {"climb", {{'n', kUH1, kUH2, 1.0f, 0.12f}}},
        {"fall", {{'k', kOH1, kOH2, 0.9f, 0.15f}}},
        {"throw_light", {{'s', kUH1, kUH2, 1.2f, 0.1f}}},
        {"throw_heavy", {{'k', kAH1, kAH2, 1.1f, 0.22f}}},
        {"push", {{'n', kUH1, kUH2, 0.85f, 0.25f}}},
        {"backflip", {{'w', kOO1, kOO2, 1.3f, 0.15f}}},
        {"melee", {{'k', kAH1, kAH2, 1.3f, 0.14f}}},
        {"effort", {{'n', kEH1, kEH2, 1.0f, 0.1f}}},
        {"high_five", {{'s', kAH1, kAH2, 1.3f, 0.14f}, {' ', kEE1, kEE2, 1.5f, 0.2f}}},
    };
    return lines;
}

struct Mood {
    const char* name;
    float pitch;    // the voice's pitch in Hz (his own is 140)
    float formant;  // the vowels' resonances moved up (above 1) or down
    float tempo;    // each syllable's length, times his own
    std::uint32_t seed;
};
constexpr Mood kMoods[] = {
    {"aroused", 182.0f, 1.16f, 0.7f, 0x7421u},
    {"drowsy", 100.0f, 0.94f, 1.5f, 0x7422u},
};

}  // namespace

std::vector<Recipe> PoisonedVoiceRecipes() {
    std::vector<Recipe> out;
    for (const Mood& m : kMoods)
        for (const Line& line : Lines()) {
            std::vector<Syllable> syllables;
            for (const Segment& s : line.segments)
                syllables.push_back({s.consonant, s.f1 * m.formant, s.f2 * m.formant,
                                     m.pitch * s.pitchM, s.seconds * m.tempo});
            out.push_back(SpokenLine(std::string("hero_tavrello_") + m.name + "_" + line.name,
                                     std::move(syllables), m.seed));
        }
    return out;
}

}  // namespace soundgen
