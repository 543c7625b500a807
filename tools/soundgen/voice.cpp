// The announcer's calls: a buzzing voice through two vowel resonances, with a
// hiss or a burst for the consonants, one phrase a line.
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "synth.hpp"

namespace soundgen {

namespace {

// A two-pole resonance.
struct Resonator {
    // Feedback gains, input gain and the last two outputs. The outputs start at zero, so a fresh
    // resonator is silent until it is fed.
    float a1 = 0, a2 = 0, b0 = 0, y1 = 0, y2 = 0;
    // Sets the peak's place and width. Call it before Run, since with b0 still zero nothing comes
    // out.
    void Tune(float hz, float bandwidth) {
        // The pole radius: a wider band gives a smaller r and a faster decay. It stays below 1 for
        // a positive bandwidth, which keeps the feedback from growing.
        const float r = std::exp(-3.1415927f * bandwidth / kRate);
        a1 = 2.0f * r * std::cos(kTau * hz / kRate);
        a2 = -r * r;
        b0 = 1.0f - r;
    }
    float Run(float x) {
        const float y = b0 * x + a1 * y1 + a2 * y2;
        // y2 must take the old y1 before y1 is overwritten.
        y2 = y1;
        y1 = y;
        return y;
    }
};

}  // namespace

// Lays the syllables one after another in a single buffer, each shaped by its own pair of
// resonators. The seed only colours the 's' and 'k' noise, so a phrase without those consonants
// sounds the same with any seed.
std::shared_ptr<engine::AudioClip> Phrase(const std::string& name, std::vector<Syllable> syllables,
                                          std::uint32_t seed) {
    float total = 0.05f;
    // Every syllable is followed by 0.04 s of silence, and 0.05 s is spare: one syllable of 0.55 s
    // gives 0.64 s.
    for (const auto& sy : syllables) total += sy.seconds + 0.04f;
    auto s = Buffer(total);
    Noise n(seed);
    std::size_t at = 0;
    float phase = 0.0f;
    for (const auto& sy : syllables) {
        Resonator r1, r2;
        r1.Tune(sy.f1, 90.0f);
        r2.Tune(sy.f2, 120.0f);
        const auto len = static_cast<std::size_t>(sy.seconds * kRate);
        for (std::size_t i = 0; i < len && at + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate, u = t / sy.seconds;
            // Phase counts cycles here, not radians, and the pitch sags 15% over the syllable: 170
            // Hz ends near 144.5.
            phase += sy.pitch * (1.0f - 0.15f * u) / kRate;
            const float buzz = 2.0f * (phase - std::floor(phase)) - 1.0f;
            // Fades in over 20 ms and out over the last 60 ms, so that syllables start and stop
            // without a click.
            float env = std::min(1.0f, t / 0.02f) * std::min(1.0f, (sy.seconds - t) / 0.06f);
            float source = buzz;
            // The hiss lies over a weakened buzz for 60 ms, while 'k' replaces the buzz entirely
            // for 20 ms. 'w' instead slows the fade-in, and 'n' dulls the last 30% of the
            // syllable.
            if (t < 0.06f && sy.consonant == 's') source = 0.3f * buzz + 2.0f * n.Next();
            if (t < 0.02f && sy.consonant == 'k') source = 3.0f * n.Next();
            if (sy.consonant == 'w' && t < 0.08f) env *= t / 0.08f;
            if (sy.consonant == 'n' && u > 0.7f) source *= 0.4f;
            s[at + i] += env * (r1.Run(source) * 3.0f + r2.Run(source) * 2.0f);
        }
        at += len + static_cast<std::size_t>(0.04f * kRate);
    }
    return Finish(name, std::move(s), 0.9f);
}

// Nothing is rendered here: the lambda keeps its own copies and builds the clip when called, with
// the same input each time.
Recipe SpokenLine(std::string name, std::vector<Syllable> syllables, std::uint32_t seed) {
    return Recipe{name, [name, syllables, seed] { return Phrase(name, syllables, seed); }};
}

namespace {

// A hero's name called out: one syllable for each group of vowels, the vowel's
// resonances and the consonant before it taken from the spelling.
std::vector<Syllable> NameSyllables(const std::string& name) {
    // Only the last consonant before a vowel group counts, and those after the final group are
    // dropped. "Kordath" gives 'k' with the O resonances at 175 Hz, then 'k' (from the d) with the
    // A ones at 157 Hz.
    std::vector<Syllable> out;
    char consonant = ' ';
    float pitch = 175.0f;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast matters because tolower is undefined for negative char values.
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        const bool vowel = c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
        if (!vowel) {
            if (c == 's' || c == 'z' || c == 'c' || c == 'x' || c == 'h' || c == 'f')
                consonant = 's';
            else if (c == 'k' || c == 'g' || c == 't' || c == 'd' || c == 'p' || c == 'b' ||
                     c == 'q')
                consonant = 'k';
            else if (c == 'w' || c == 'v' || c == 'r' || c == 'l' || c == 'j')
                consonant = 'w';
            else
                consonant = 'n';
            continue;
        }
        while (i + 1 < name.size() && std::strchr("aeiouy", std::tolower(name[i + 1]))) ++i;
        // c is still the group's first vowel, so the "ue" in "Quennix" sounds as u. An a keeps
        // these defaults.
        float f1 = kAH1, f2 = kAH2;
        if (c == 'e') f1 = kEH1, f2 = kEH2;
        if (c == 'i' || c == 'y') f1 = kEE1, f2 = kEE2;
        if (c == 'o') f1 = kOH1, f2 = kOH2;
        if (c == 'u') f1 = kOO1, f2 = kOO2;
        out.push_back({consonant, f1, f2, pitch, 0.22f});
        consonant = ' ';
        pitch -= 18.0f;
    }
    if (!out.empty()) out.back().seconds = 0.38f;  // the name's last syllable is held
    return out;
}

// The spelling drives the sound and also ends the clip's name, capitals included. "TimeCopMarvadi"
// makes six syllables, the last at 85 Hz.
constexpr const char* kHeroNames[] = {
    "Kordath",        "Velkis",   "Tarnuk",    "Hesparo", "Quennix", "Ostrelo",  "Fildrak",
    "Zentaro",        "Gulvane",  "Parrox",    "Wendrik", "Coravel", "Isskar",   "Lothmar",
    "Nyvette",        "Kaltran",  "Sarrowins", "Jeskan",  "Ulgarth", "Mireth",   "Pellica",
    "TimeCopMarvadi", "Hurlane",  "Andrevo",   "Sivane",  "Elvaro",  "Xandru",   "Merrovin",
    "Haldorn",        "Zephrin",  "Ivalde",    "Kestova", "Shenvar", "Dallomir", "Gorrum",
    "Wystrel",        "Ayrenne",  "Pyrrhan",   "Lusette", "Ondrevo", "Harvock",  "Tavrello",
    "Ruskar",         "Gethwick", "Falvoren",  "Skelvin", "Oxmara",  "Vintrell", "Rukhan",
    "Galdric"};

}  // namespace

std::vector<Recipe> VoiceRecipes() {
    const auto line = &SpokenLine;
    // A syllable reads: consonant, two resonances in Hz, pitch in Hz, seconds. A blank consonant
    // means a plain vowel onset.
    std::vector<Recipe> out = {
        line("announcer_three", {{'s', kEE1, kEE2, 150, 0.45f}}, 0x301u),
        line("announcer_two", {{'k', kOO1, kOO2, 140, 0.45f}}, 0x302u),
        line("announcer_one", {{'w', kUH1, kUH2, 135, 0.35f}, {'n', kUH1, kUH2, 120, 0.15f}},
             0x303u),
        line("announcer_go", {{'k', kOH1, kOH2, 170, 0.55f}}, 0x304u),
        line("announcer_lets_go",
             {{' ', kEH1, kEH2, 150, 0.2f},
              {'s', kEH1, kEH2, 150, 0.12f},
              {'k', kOH1, kOH2, 175, 0.5f}},
             0x305u),
        line("announcer_go_go_go",
             {{'k', kOH1, kOH2, 170, 0.22f},
              {'k', kOH1, kOH2, 180, 0.22f},
              {'k', kOH1, kOH2, 195, 0.4f}},
             0x306u),
        line("announcer_mission_failed",
             {{'n', kEE1, kEE2, 120, 0.2f},
              {'s', kUH1, kUH2, 115, 0.25f},
              {'s', kEH1, kEH2, 105, 0.25f},
              {'k', kAH1, kAH2, 95, 0.45f}},
             0x307u),
        line("announcer_kavox",
             {{'k', kAH1, kAH2, 160, 0.25f},
              {'w', kOH1, kOH2, 150, 0.4f},
              {'k', kAH1, kAH2, 130, 0.2f}},
             0x308u),
        line("announcer_choose", {{'s', kOO1, kOO2, 140, 0.4f}, {'s', kEE1, kEE2, 150, 0.2f}},
             0x309u),
        line("announcer_cheer", {{'w', kAH1, kAH2, 200, 0.3f}, {' ', kOO1, kOO2, 230, 0.4f}},
             0x30Au),
        line("announcer_again", {{' ', kUH1, kUH2, 130, 0.15f}, {'k', kEH1, kEH2, 140, 0.35f}},
             0x30Bu),
        line("announcer_edit", {{' ', kEH1, kEH2, 150, 0.2f}, {'k', kEE1, kEE2, 160, 0.3f}},
             0x30Cu),
        line("announcer_test", {{'k', kEH1, kEH2, 150, 0.35f}, {'s', kEH1, kEH2, 140, 0.15f}},
             0x30Du),
        line("announcer_laugh",
             {{'s', kAH1, kAH2, 90, 0.18f},
              {'s', kAH1, kAH2, 85, 0.18f},
              {'s', kAH1, kAH2, 80, 0.3f}},
             0x30Eu),
    };
    // Raised before each use, so the first hero gets 0x401. Inserting a name mid-table shifts the
    // seeds, and so the consonant noise, of all names after it.
    std::uint32_t seed = 0x400u;
    for (const char* hero : kHeroNames)
        out.push_back(line(std::string("announcer_hero_") + hero, NameSyllables(hero), ++seed));
    return out;
}

}  // namespace soundgen
