// The alien ground's own sheet: the growth of a flesh cell coming back, one
// strip of sixteen frames a side it grows from (from below, from above, from
// the right, from the left), and the glow of an explosive alien earth cell;
// the alien egg's sheet: its pulse, its opening and its crumbled shell; the
// tube mouth's: breathing, gaping and gulping; and the alien fronds: a left end,
// a middle and a right end, standing, torn and cut down, and curling up over
// five frames; and the pod on the cave's back wall, pulsing over six.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art.hpp"
#include "engine/math/seeded_stream.hpp"

namespace artgen {

namespace {

// Raw pink tissue over `amount` pixels of the cell from the side it grows
// from, with a darker wet rim on the growing front.
void Growth(Cell c, int side, int amount, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const Color32 body = Hex(0xb04a6a), vein = Hex(0x702a42), rim = Hex(0xe07a98);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Depth of the pixel from the side the growth starts at.
            const int d = side == 0 ? 15 - y : side == 1 ? y : side == 2 ? 15 - x : x;
            if (d >= amount) continue;
            const bool front = d >= amount - 2;
            c.Dot(x, y, front ? rim : body);
        }
    for (int i = 0; i < amount / 3; ++i) {
        const int a = rng.Next(0, 16), b = rng.Next(0, std::max(1, amount));
        const int px = side >= 2 ? (side == 2 ? 15 - b : b) : a;
        const int py = side < 2 ? (side == 0 ? 15 - b : b) : a;
        c.Dot(px, py, vein);
    }
}

// An explosive alien earth cell: dark purple soil with glowing green pockets.
void ExplodyGlow(Cell c) {
    c.Fill(0, 0, 16, 16, Hex(0x3a2246));
    c.Disc(5.5f, 6.5f, 3.2f, Hex(0x5aff3a));
    c.Disc(11.0f, 10.5f, 2.6f, Hex(0x9aff6a));
    c.Disc(4.0f, 12.5f, 1.6f, Hex(0x5aff3a));
    c.Dot(5, 6, Hex(0xeaffd0));
    c.Dot(11, 10, Hex(0xeaffd0));
    c.HLine(0, 15, 15, Hex(0x1e1426));
}

// An egg: a leathery ovoid that swells over its pulse frames (0 to 4), opens
// its four lips (5 to 11) and lies crumbled (12, 13).
void Egg(Cell c, int frame) {
    const Color32 shell = Hex(0x8a8a5a), dark = Hex(0x4e4e2e), lip = Hex(0xc0c080),
                  slime = Hex(0x7aff4a), inside = Hex(0x3a1a2a);
    if (frame >= 12) {  // crumbled: a broken cup of shell
        c.Fill(3, 11, 10, 5, shell);
        c.Fill(5, 11, 6, 2, inside);
        c.Dot(3, 10, dark);
        c.Dot(12, 9, dark);
        c.HLine(4, 11, 15, dark);
        if (frame == 13) c.Fill(6, 14, 4, 1, slime);
        return;
    }
    const float swell =
        frame < 5 ? 0.35f * static_cast<float>(frame < 3 ? frame : 4 - frame) : 0.0f;
    c.Disc(7.5f, 9.0f, 6.0f + swell, shell);
    c.Disc(7.5f, 12.5f, 4.5f, shell);
    c.Ring(7.5f, 9.0f, 5.4f + swell, 6.2f + swell, dark);
    c.Line(7, 3, 7, 7, dark);
    c.Line(3, 6, 7, 7, dark);
    c.Line(12, 6, 8, 7, dark);
    if (frame >= 5) {  // the lips part, wider each frame
        const int open = std::min(6, frame - 4);
        c.Fill(8 - open, 2, 2 * open - 1, open, inside);
        c.HLine(8 - open - 1, 8 + open - 1, 2 + open, lip);
        if (frame >= 7) c.Fill(6, 1, 3, 2, slime);
    }
    c.Dot(5, 11, lip);
    c.Dot(9, 13, lip);
}

// A tube's mouth, its opening facing up: a ring of lips round a dark throat.
// Idle cells (0 to 6) breathe, open cells (7, 8) gape, swallow cells (9 to 12)
// close on a gulp.
void Mouth(Cell c, int cell) {
    const Color32 flesh = Hex(0xa05a70), lip = Hex(0xd88aa0), dark = Hex(0x2a0a14),
                  tooth = Hex(0xe8e0c0);
    float gape = 2.0f;
    if (cell < 7)
        gape = 2.0f + 0.6f * std::sin(static_cast<float>(cell) * 0.9f);
    else if (cell < 9)
        gape = cell == 7 ? 4.0f : 5.5f;
    else
        gape = 5.0f - 1.2f * static_cast<float>(cell - 9);
    c.Fill(1, 6, 14, 10, flesh);
    c.Disc(7.5f, 6.0f, 6.5f, flesh);
    c.Disc(7.5f, 5.0f, std::max(0.5f, gape), dark);
    c.Ring(7.5f, 5.0f, std::max(0.5f, gape), std::max(1.2f, gape) + 1.2f, lip);
    if (gape > 3.0f)
        for (int t = 0; t < 4; ++t) c.Dot(4 + 2 * t, 5 - static_cast<int>(gape) + 1, tooth);
    c.HLine(1, 14, 15, Hex(0x6a2a40));
}

// A tuft of fleshy fronds across a cell: `height` is how tall they stand, `curl`
// (0 open to 4 shut) bends their tips in toward the middle of the cell; the
// ends thin out toward their open side.
void Fronds(Cell c, int end, int height, int curl) {
    const Color32 stalk = Hex(0x6a3a7a), light = Hex(0x9a5ab0), tip = Hex(0xd07ac8),
                  pod = Hex(0x5aff3a);
    const int h = std::max(2, height - curl * 2);
    for (int k = 0; k < 5; ++k) {
        const int x = 1 + 3 * k;
        if ((end < 0 && k == 0) || (end > 0 && k == 4)) continue;
        const int tall = h - (k % 2) * 2;
        if (tall <= 0) continue;
        // The tip leans in toward the middle as the tuft curls.
        const int lean = x < 8 ? curl : -curl;
        c.Line(x, 15, std::clamp(x + lean, 0, 15), 15 - tall, k % 2 ? light : stalk);
        c.Dot(std::clamp(x + lean, 0, 15), 15 - tall, curl >= 3 ? pod : tip);
    }
    if (curl >= 4) c.Disc(7.5f, 14.0f - static_cast<float>(h) * 0.5f, 2.0f, light);
}

}  // namespace

Sheet MakeAlienFronds() {
    Sheet s("alien_fronds", 15, 2);
    // Standing, torn and cut down, each a left end, a middle and a right end.
    for (int cut = 0; cut < 3; ++cut)
        for (int end = -1; end <= 1; ++end)
            Fronds(s.At(3 * cut + end + 1, 0), end, cut == 0 ? 12 : cut == 1 ? 8 : 3, 0);
    // The curl, from open to shut, laid out the same way.
    for (int f = 0; f < 5; ++f)
        for (int end = -1; end <= 1; ++end) Fronds(s.At(3 * f + end + 1, 1), end, 12, f);
    s.Name("fronds", 1, 0);
    return s;
}

namespace {

// A pod on the cave's back wall, on a stalk of veins: `pulse` (0 to 5) swells it
// and lights its core, then lets it sink back.
void Pod(Cell c, int pulse) {
    const Color32 vein = Hex(0x4a2a5a), skin = Hex(0x7a4a8a), glow = Hex(0x5aff3a),
                  dim = Hex(0x2a8a2a);
    c.Line(7, 15, 5, 10, vein);
    c.Line(8, 15, 10, 10, vein);
    const int swell = pulse <= 3 ? pulse : 6 - pulse;
    const float r = 3.5f + 0.5f * static_cast<float>(swell);
    c.Disc(7.5f, 7.0f, r, skin);
    c.Disc(7.5f, 7.0f, r - 1.5f, swell >= 2 ? glow : dim);
    c.Dot(6, 5, Hex(0xd0ffc0));
}

}  // namespace

Sheet MakeAlienDecoration() {
    Sheet s("alien_decoration", 6, 1);
    for (int f = 0; f < 6; ++f) Pod(s.At(f, 0), f);
    s.Name("pod", 0, 0, 6);
    return s;
}

Sheet MakeTubeMouth() {
    Sheet s("tube_mouth", 13, 1);
    for (int f = 0; f < 13; ++f) Mouth(s.At(f, 0), f);
    s.Name("mouth", 0, 0, 13);
    return s;
}

Sheet MakeAlienEgg() {
    Sheet s("alien_egg", 14, 1);
    for (int f = 0; f < 14; ++f) Egg(s.At(f, 0), f);
    s.Name("egg", 0, 0, 14);
    return s;
}

Sheet MakeAlienGround() {
    Sheet s("alien_ground", 16, 5);
    const char* strips[4] = {"flesh_growth_down", "flesh_growth_up", "flesh_growth_right",
                             "flesh_growth_left"};
    for (int side = 0; side < 4; ++side) {
        for (int f = 0; f < 16; ++f)
            Growth(s.At(f, side), side, f + 1, 0xF1E5u + static_cast<std::uint32_t>(f));
        s.Name(strips[side], 0, side, 16);
    }
    ExplodyGlow(s.At(0, 4));
    s.Name("alien_earth_explody", 0, 4);
    return s;
}

}  // namespace artgen
