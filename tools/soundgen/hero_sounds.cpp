// The heroes' own sounds: every hero's voice set ("hero_vintrell_yeah", the
// flex lines, the grunts of jumps, climbs, falls, throws, pushes and flips, the
// hurt, death and melee cries), spoken in its own pitch and vowel colour, and
// its weapons: the gun's report, the melee's hit and miss, and the launcher's
// cooking hiss and warning.

#include <cmath>
#include <string>

#include "synth.hpp"

namespace soundgen {

namespace {

struct HeroVoice {
    const char* name;
    float pitch;    // the voice's pitch in Hz
    float formant;  // how far the vowels' resonances move up (above 1) or down
    std::uint32_t seed;
};
const HeroVoice kVoices[] = {
    {"vintrell", 112.0f, 1.0f, 0x7101u}, {"wystrel", 132.0f, 0.94f, 0x7102u},
    {"velkis", 92.0f, 0.88f, 0x7103u},   {"gethwick", 162.0f, 1.1f, 0x7104u},
    {"hesparo", 124.0f, 1.05f, 0x7105u}, {"hurlane", 102.0f, 0.92f, 0x7106u},
    {"kordath", 96.0f, 0.9f, 0x7107u},   {"zephrin", 140.0f, 1.08f, 0x7108u},
    {"cindrow", 108.0f, 0.85f, 0x7109u}, {"andrevo", 118.0f, 0.97f, 0x7107u},
    {"daskove", 140.0f, 1.08f, 0x7108u}, {"parrox", 118.0f, 0.97f, 0x7107u},
    {"sarrowin", 98.0f, 0.9f, 0x7108u},  {"tavrello", 140.0f, 1.1f, 0x7109u},
    {"ulgarth", 84.0f, 0.82f, 0x710au},  {"rukhan", 104.0f, 0.86f, 0x710au},
    {"kaltran", 88.0f, 0.86f, 0x710au},  {"kestova", 126.0f, 1.02f, 0x710bu},
    {"shenvar", 128.0f, 1.02f, 0x710au}, {"sivane", 196.0f, 1.18f, 0x710bu},
    {"quennix", 126.0f, 1.02f, 0x710au},
};

struct Vowel {
    float f1, f2;
};
constexpr Vowel kAH{kAH1, kAH2}, kEH{kEH1, kEH2}, kUH{kUH1, kUH2}, kOH{kOH1, kOH2}, kOO{kOO1, kOO2},
    kEE{kEE1, kEE2};

// One spoken line of a hero: (consonant, vowel, pitch factor, seconds) each.
struct Segment {
    char consonant;
    Vowel vowel;
    float pitchM, seconds;
};
struct Line {
    const char* name;
    std::vector<Segment> segments;
};
const std::vector<Line>& Lines() {
    static const std::vector<Line> lines = {
        {"yeah", {{'w', kEH, 1.3f, 0.16f}, {' ', kAH, 1.45f, 0.26f}}},
        {"flex_a", {{'n', kUH, 0.9f, 0.34f}}},
        {"flex_b", {{'s', kAH, 1.4f, 0.22f}}},
        {"flex_c", {{' ', kOH, 1.1f, 0.2f}, {'w', kEH, 1.35f, 0.24f}}},
        {"death", {{' ', kAH, 1.6f, 0.2f}, {' ', kOH, 1.0f, 0.45f}}},
        {"jump", {{'k', kUH, 1.1f, 0.1f}}},
        {"climb", {{'n', kUH, 1.0f, 0.12f}}},
        {"fall", {{'k', kOH, 0.9f, 0.15f}}},
        {"throw_light", {{'s', kUH, 1.2f, 0.1f}}},
        {"throw_heavy", {{'k', kAH, 1.1f, 0.22f}}},
        {"push", {{'n', kUH, 0.85f, 0.25f}}},
        {"backflip", {{'w', kOO, 1.3f, 0.15f}}},
        {"melee", {{'k', kAH, 1.3f, 0.14f}}},
        {"hurt", {{'s', kAH, 1.5f, 0.18f}}},
        {"effort", {{'n', kEH, 1.0f, 0.1f}}},
        {"high_five", {{'s', kAH, 1.3f, 0.14f}, {' ', kEE, 1.5f, 0.2f}}},
    };
    return lines;
}

Recipe Spoken(const HeroVoice& v, const Line& line, std::uint32_t seed) {
    std::vector<Syllable> syllables;
    for (const Segment& p : line.segments)
        syllables.push_back({p.consonant, p.vowel.f1 * v.formant, p.vowel.f2 * v.formant,
                             v.pitch * p.pitchM, p.seconds});
    return SpokenLine(std::string("hero_") + v.name + "_" + line.name, syllables, seed);
}

// A gun's report: a burst of noise through a low-pass of `bright`, over a body
// falling from `thumpHz`, with a metal ring of `ringHz` (0: none).
std::shared_ptr<engine::AudioClip> Report(const std::string& name, float seconds, float bright,
                                          float thumpHz, float tail, float ringHz,
                                          std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f, phase = 0.0f, ring = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += bright * (n.Next() - lp);
        phase += kTau * std::max(30.0f, thumpHz - 300.0f * t) / kRate;
        ring += kTau * ringHz / kRate;
        float v = lp * Envelope(t, 0.0008f, tail * 0.6f) +
                  0.6f * std::sin(phase) * Envelope(t, 0.002f, tail) +
                  0.25f * n.Next() * Envelope(t, 0.01f, tail * 1.8f);
        if (ringHz > 0.0f) v += 0.2f * std::sin(ring) * Envelope(t - 0.05f, 0.002f, 0.03f);
        s[i] = v;
    }
    return Finish(name, std::move(s), 0.85f);
}

// A tone gliding from `from` to `to` Hz with a buzz of harmonics and a hiss.
std::shared_ptr<engine::AudioClip> Glide(const std::string& name, float seconds, float from,
                                         float to, float buzz, float hiss, std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i), u = t / seconds;
        phase += kTau * (from + (to - from) * u) / kRate;
        lp += 0.3f * (n.Next() - lp);
        const float tone =
            std::sin(phase) + buzz * std::sin(2.0f * phase) + 0.5f * buzz * std::sin(3.0f * phase);
        s[i] = (tone + hiss * lp) * Envelope(t, 0.004f, seconds * 0.35f);
    }
    return Finish(name, std::move(s), 0.8f);
}

// A steady hiss that swells (a fuse cooking in the launcher); `warn` adds a
// fast beeping over it.
std::shared_ptr<engine::AudioClip> Cooking(const std::string& name, float seconds, bool warn,
                                           std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.5f * (n.Next() - lp);
        float v = lp * std::min(1.0f, 0.3f + t / seconds);
        if (warn && std::fmod(t, 0.12f) < 0.05f) v += 0.6f * std::sin(kTau * 1600.0f * t);
        s[i] = v * std::min(1.0f, (seconds - t) / 0.02f);
    }
    return Finish(name, std::move(s), 0.7f);
}

// A rocket's steady roar for looping: noise through a low-pass of `bright`
// with a slow flutter, its ends matched so the loop does not click.
std::shared_ptr<engine::AudioClip> Roar(const std::string& name, float seconds, float bright,
                                        std::uint32_t seed) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += bright * (n.Next() - lp);
        const float flutter = 0.8f + 0.2f * std::sin(kTau * 14.0f * t);
        const float edge = std::min(1.0f, std::min(t, seconds - t) / 0.03f);
        s[i] = lp * flutter * edge;
    }
    return Finish(name, std::move(s), 0.7f);
}

struct HeroWeapons {
    const char* name;
    float bright, thumpHz, tail, ringHz;  // the gun's report
};
const HeroWeapons kWeapons[] = {
    {"vintrell", 0.75f, 230.0f, 0.045f, 0.0f},   // a sharp rifle crack
    {"wystrel", 0.45f, 150.0f, 0.08f, 1900.0f},  // the lever rifle, its lever's clack
    {"velkis", 0.0f, 0.0f, 0.0f, 0.0f},          // the blaster's zap (a glide)
    {"gethwick", 0.6f, 270.0f, 0.025f, 0.0f},    // a pistol's pop
    {"hesparo", 0.25f, 95.0f, 0.15f, 0.0f},      // the sawn-off's boom
    {"hurlane", 0.0f, 0.0f, 0.0f, 0.0f},         // the launcher's thunk (a glide)
    {"kordath", 0.7f, 200.0f, 0.03f, 0.0f},      // the machine gun's short hard bark
    {"zephrin", 0.8f, 250.0f, 0.025f, 1400.0f},  // a lighter gun with a ring
    {"cindrow", 0.55f, 170.0f, 0.035f, 0.0f},    // a heavier, duller gun
    {"andrevo", 0.6f, 200.0f, 0.035f, 0.0f},     // the burst rifle's short crack
    {"daskove", 0.7f, 300.0f, 0.02f, 2400.0f},   // the time pistol's ringing snap
    {"parrox", 0.65f, 290.0f, 0.022f, 0.0f},     // a light pistol's snap
    {"sarrowin", 0.55f, 250.0f, 0.03f, 900.0f},  // the revolvers' crack and ring
    {"tavrello", 0.35f, 160.0f, 0.07f, 0.0f},    // the heavy pistol's bang
    {"kaltran", 0.12f, 110.0f, 0.03f, 0.0f},     // a fist's rush of air
    {"kestova", 0.9f, 520.0f, 0.015f, 2600.0f},  // the sword's hiss and ring
};

// A heartbeat: two low thumps, the second softer; `panic` beats harder and
// higher.
std::shared_ptr<engine::AudioClip> HeartBeat(const std::string& name, bool panic) {
    const float seconds = 0.4f;
    auto s = Buffer(seconds);
    const float hz = panic ? 70.0f : 55.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float a = std::sin(kTau * hz * t) * Envelope(t, 0.004f, 0.07f);
        const float b = t > 0.16f ? 0.7f * std::sin(kTau * hz * 0.9f * (t - 0.16f)) *
                                        Envelope(t - 0.16f, 0.004f, 0.08f)
                                  : 0.0f;
        s[i] = (a + b) * (panic ? 1.0f : 0.8f);
    }
    return Finish(name, std::move(s), 0.9f);
}

}  // namespace

std::vector<Recipe> HeroSoundRecipes() {
    std::vector<Recipe> out;
    for (const HeroVoice& v : kVoices) {
        std::uint32_t seed = v.seed;
        for (const Line& line : Lines()) out.push_back(Spoken(v, line, seed++));
    }
    for (const HeroWeapons& w : kWeapons) {
        const std::string fire = std::string("hero_") + w.name + "_fire";
        const std::uint32_t seed = 0x7200u + static_cast<std::uint32_t>(fire.size());
        if (std::string(w.name) == "velkis") {
            out.push_back({fire, [fire, seed] {
                               return Glide(fire, 0.22f, 1800.0f, 260.0f, 0.6f, 0.2f, seed);
                           }});
        } else if (std::string(w.name) == "hurlane") {
            out.push_back({fire, [fire, seed] {
                               return Glide(fire, 0.2f, 190.0f, 80.0f, 0.3f, 0.5f, seed);
                           }});
        } else {
            out.push_back({fire, [fire, w, seed] {
                               return Report(fire, 0.35f, w.bright, w.thumpHz, w.tail, w.ringHz,
                                             seed);
                           }});
        }
    }
    // The launcher cooking, and its warning in the last half second.
    out.push_back(
        {"hero_hurlane_cook", [] { return Cooking("hero_hurlane_cook", 1.1f, false, 0x7303u); }});
    out.push_back({"hero_hurlane_cook_warning",
                   [] { return Cooking("hero_hurlane_cook_warning", 0.6f, true, 0x7304u); }});
    // The rocket pack: the hover's roar and the dive's (both loops), the dive's
    // whoosh as it plunges and the boom where it lands.
    out.push_back({"hero_zephrin_jetpack_lift",
                   [] { return Roar("hero_zephrin_jetpack_lift", 0.8f, 0.25f, 0x7320u); }});
    out.push_back({"hero_zephrin_jetpack_dive",
                   [] { return Roar("hero_zephrin_jetpack_dive", 0.6f, 0.6f, 0x7321u); }});
    out.push_back(
        {"hero_zephrin_dive",
         [] { return Glide("hero_zephrin_dive", 0.35f, 900.0f, 180.0f, 0.2f, 2.0f, 0x7322u); }});
    out.push_back({"hero_zephrin_dive_blast", [] {
                       return Report("hero_zephrin_dive_blast", 0.7f, 0.2f, 80.0f, 0.25f, 0.0f,
                                     0x7323u);
                   }});
    // Melee: the knife's slash and the kick's thud, a blow on terrain, a miss.
    out.push_back({"hero_melee_knife_hit", [] {
                       return Report("hero_melee_knife_hit", 0.16f, 0.85f, 420.0f, 0.02f, 0.0f,
                                     0x7311u);
                   }});
    out.push_back(
        {"hero_melee_kick_hit",
         [] { return Report("hero_melee_kick_hit", 0.22f, 0.15f, 120.0f, 0.06f, 0.0f, 0x7312u); }});
    out.push_back(
        {"hero_melee_terrain",
         [] { return Report("hero_melee_terrain", 0.2f, 0.3f, 160.0f, 0.04f, 900.0f, 0x7313u); }});
    out.push_back({"hero_melee_miss", [] {
                       return Glide("hero_melee_miss", 0.16f, 500.0f, 200.0f, 0.0f, 2.5f, 0x7314u);
                   }});
    // The pistol whip's crack on a head, and the poisoned heart's beats and
    // the poison going in.
    out.push_back({"hero_melee_whip_hit", [] {
                       return Report("hero_melee_whip_hit", 0.18f, 0.5f, 200.0f, 0.03f, 1400.0f,
                                     0x7315u);
                   }});
    out.push_back(
        {"hero_tavrello_heartbeat", [] { return HeartBeat("hero_tavrello_heartbeat", false); }});
    out.push_back({"hero_tavrello_heartbeat_panic",
                   [] { return HeartBeat("hero_tavrello_heartbeat_panic", true); }});
    out.push_back(
        {"hero_tavrello_poison",
         [] { return Glide("hero_tavrello_poison", 0.5f, 900.0f, 300.0f, 0.2f, 1.2f, 0x7316u); }});
    // The great sword: the swing's heavy whoosh, its slice through a unit and
    // clang on stone, the slam's deep boom, the full charge's ring and the
    // leap's rush of air.
    out.push_back({"hero_ulgarth_fire", [] {
                       return Glide("hero_ulgarth_fire", 0.3f, 420.0f, 120.0f, 0.1f, 3.0f, 0x7330u);
                   }});
    out.push_back(
        {"hero_ulgarth_slice",
         [] { return Report("hero_ulgarth_slice", 0.2f, 0.9f, 380.0f, 0.03f, 0.0f, 0x7331u); }});
    out.push_back({"hero_ulgarth_clang", [] {
                       return Report("hero_ulgarth_clang", 0.35f, 0.4f, 200.0f, 0.04f, 2200.0f,
                                     0x7332u);
                   }});
    out.push_back({"hero_ulgarth_slam", [] {
                       return Report("hero_ulgarth_slam", 0.9f, 0.15f, 60.0f, 0.3f, 0.0f, 0x7333u);
                   }});
    out.push_back({"hero_ulgarth_charged", [] {
                       return Glide("hero_ulgarth_charged", 0.25f, 1200.0f, 1900.0f, 0.4f, 0.1f,
                                    0x7334u);
                   }});
    out.push_back({"hero_ulgarth_leap", [] {
                       return Glide("hero_ulgarth_leap", 0.3f, 300.0f, 700.0f, 0.1f, 2.5f, 0x7335u);
                   }});
    // His plasma bullet's bright snap as it strikes, and the cricket shot's
    // crackling blast, far too big for it.
    out.push_back({"shot_plasma_hit", [] {
                       return Glide("shot_plasma_hit", 0.2f, 1800.0f, 800.0f, 0.5f, 1.5f, 0x7336u);
                   }});
    out.push_back(
        {"shot_cricket_blast",
         [] { return Report("shot_cricket_blast", 0.8f, 0.3f, 110.0f, 0.3f, 1700.0f, 0x7337u); }});
    // The sword: the swish of a swing (mostly air), its wet bite into a body,
    // its ringing clang on stone, and the rush of the impaling dash.
    out.push_back({"hero_rukhan_fire", [] {
                       return Glide("hero_rukhan_fire", 0.14f, 700.0f, 260.0f, 0.0f, 3.0f, 0x7330u);
                   }});
    out.push_back(
        {"hero_rukhan_slice",
         [] { return Report("hero_rukhan_slice", 0.18f, 0.9f, 380.0f, 0.03f, 0.0f, 0x7331u); }});
    out.push_back(
        {"hero_rukhan_wall",
         [] { return Report("hero_rukhan_wall", 0.3f, 0.6f, 240.0f, 0.03f, 2600.0f, 0x7332u); }});
    out.push_back({"hero_rukhan_dash", [] {
                       return Glide("hero_rukhan_dash", 0.45f, 300.0f, 900.0f, 0.1f, 2.2f, 0x7333u);
                   }});
    // The swords: a blade's swish for each hero's strike, its slice into a
    // body and its clang on a wall; Shenvar's shout and his flurry's rush;
    // Sivane's palm strike and the deep blow as it lands.
    out.push_back(
        {"hero_shenvar_fire",
         [] { return Glide("hero_shenvar_fire", 0.12f, 1600.0f, 500.0f, 0.0f, 2.6f, 0x7330u); }});
    out.push_back(
        {"hero_sivane_fire",
         [] { return Glide("hero_sivane_fire", 0.14f, 1300.0f, 420.0f, 0.0f, 2.4f, 0x7331u); }});
    out.push_back(
        {"hero_sword_slice",
         [] { return Report("hero_sword_slice", 0.18f, 0.9f, 300.0f, 0.025f, 2600.0f, 0x7332u); }});
    out.push_back(
        {"hero_sword_wall",
         [] { return Report("hero_sword_wall", 0.3f, 0.5f, 220.0f, 0.03f, 3100.0f, 0x7333u); }});
    out.push_back(
        {"hero_shenvar_shout",
         [] { return Glide("hero_shenvar_shout", 0.22f, 260.0f, 180.0f, 0.7f, 0.4f, 0x7334u); }});
    out.push_back(
        {"hero_shenvar_flurry",
         [] { return Glide("hero_shenvar_flurry", 0.5f, 400.0f, 1400.0f, 0.3f, 2.0f, 0x7335u); }});
    out.push_back({"hero_sivane_palm", [] {
                       return Glide("hero_sivane_palm", 0.25f, 700.0f, 250.0f, 0.2f, 1.5f, 0x7336u);
                   }});
    out.push_back(
        {"hero_sivane_palm_hit",
         [] { return Report("hero_sivane_palm_hit", 0.4f, 0.2f, 70.0f, 0.12f, 0.0f, 0x7337u); }});
    // The short sword: the swing's swish, the slice through a unit, the clang
    // on a wall or a turned shot, and the dash's rush of air.
    out.push_back(
        {"hero_quennix_fire",
         [] { return Glide("hero_quennix_fire", 0.14f, 1400.0f, 500.0f, 0.1f, 3.0f, 0x7330u); }});
    out.push_back({"hero_quennix_slice", [] {
                       return Report("hero_quennix_slice", 0.14f, 0.9f, 380.0f, 0.02f, 3200.0f,
                                     0x7331u);
                   }});
    out.push_back(
        {"hero_quennix_clang",
         [] { return Report("hero_quennix_clang", 0.3f, 0.6f, 240.0f, 0.05f, 2600.0f, 0x7332u); }});
    out.push_back(
        {"hero_quennix_dash",
         [] { return Glide("hero_quennix_dash", 0.45f, 700.0f, 160.0f, 0.3f, 1.5f, 0x7333u); }});
    return out;
}

}  // namespace soundgen
