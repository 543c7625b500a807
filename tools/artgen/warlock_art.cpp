// The warlock and the things of his magic: his robed figure (the soldier's
// layout, his summoning poses in the thirteenth row), his orb (flying in the
// first row, opening into a portal in the second), the portal's fifteen
// frames, and the hell boomer's bloated body (its summoning, firing and dying
// rows). Cells are 32 by 32 pixels, the figure's feet on the cell's bottom
// rows, facing right.

#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kNone = Hex(0x000000, 0);
constexpr Color32 kRobe = Hex(0x3a1440);
constexpr Color32 kRobeLight = Hex(0x5e2a68);
constexpr Color32 kSkin = Hex(0xb8a890);
constexpr Color32 kGlow = Hex(0xff7a2a);
constexpr Color32 kGlowHot = Hex(0xffe08a);
constexpr Color32 kFlesh = Hex(0x8a9a52);
constexpr Color32 kFleshDark = Hex(0x56642e);
constexpr Color32 kSore = Hex(0xa02a1a);

void Blank(Cell c) {
    c.Fill(0, 0, c.width(), c.height(), kNone);
}

// The warlock: a hooded robe; `stride` swings the hem, `raise` lifts the
// arms (0 down, 1 over the head) with a glow between the hands.
void Robed(Cell c, int stride, float raise) {
    Blank(c);
    const int feet = 31;
    for (int y = 12; y <= feet; ++y) {
        const int half = 3 + (y - 12) / 3;
        c.HLine(16 - half + (y > 26 ? stride : 0), 16 + half + (y > 26 ? stride : 0), y, kRobe);
    }
    c.VLine(17, 14, feet - 1, kRobeLight);
    c.Disc(16.0f, 9.0f, 4.0f, kRobe);  // hood
    c.Fill(16, 8, 3, 3, kSkin);        // face
    c.Dot(18, 9, kGlow);               // eye
    const int hand = 18 - static_cast<int>(std::lround(14.0f * raise));
    c.Line(15, 15, 21, hand, kRobeLight);
    c.Line(15, 15, 10, hand + 1, kRobeLight);
    if (raise > 0.3f) {
        c.Disc(16.0f, static_cast<float>(hand) - 1.0f, 1.5f + 2.0f * raise, kGlow);
        c.Dot(16, hand - 1, kGlowHot);
    }
}

// The boomer: a bloated sack of a body on short legs; `open` opens the mouth
// (vomiting), `swell` swells it (dying), `rise` draws it up out of the
// ground (0 hidden, 1 standing).
void Bloated(Cell c, int stride, float open, float swell, float rise) {
    Blank(c);
    const int sink = static_cast<int>(std::lround(24.0f * (1.0f - rise)));
    const float r = 9.0f + 3.0f * swell;
    const int cy = 17 + sink;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y - cy);
            if (y > 31 - 0 || y > 31) continue;
            if (dx * dx / (r * r) + dy * dy / ((r + 1) * (r + 1)) <= 1.0f && y <= 31)
                c.Dot(x, y, (x + y) % 7 == 0 ? kFleshDark : kFlesh);
        }
    if (sink < 6) {
        c.Fill(11 + stride, 27, 3, 5 - sink, kFleshDark);
        c.Fill(18 - stride, 27, 3, 5 - sink, kFleshDark);
    }
    c.Dot(12, cy - 1, kSore);
    c.Dot(19, cy + 3, kSore);
    c.Fill(20, cy - 6, 2, 2, Hex(0xffd040));  // eye
    if (open > 0.0f) c.Fill(22, cy - 2, 4, 1 + static_cast<int>(3.0f * open), Hex(0x2a1008));
}

}  // namespace

Sheet MakeWarlock() {
    Sheet s("warlock", 48, 16, 32, 32);
    for (int r = 0; r < 16; ++r)
        for (int col = 0; col < 48; ++col) Robed(s.At(col, r), (col % 3) - 1, 0.0f);
    // The summoning: arms rise over the first frames, the glow grows.
    for (int col = 0; col <= 16; ++col)
        Robed(s.At(col, 12), 0, std::min(1.0f, static_cast<float>(col) / 12.0f));
    s.Name("idle", 0, 0);
    return s;
}

Sheet MakeWarlockOrb() {
    // The first row flies, the second opens into the gate.
    Sheet s("warlock_orb", 8, 2, 32, 32);
    for (int f = 0; f < 4; ++f) {
        Cell c = s.At(f, 0);
        Blank(c);
        c.Disc(16.0f, 16.0f, 4.0f + 0.5f * static_cast<float>(f % 2), kGlow);
        c.Disc(16.0f, 16.0f, 2.0f, kGlowHot);
    }
    for (int f = 0; f < 8; ++f) {
        Cell c = s.At(f, 1);
        Blank(c);
        c.Ring(16.0f, 16.0f, 2.0f + static_cast<float>(f), 3.5f + static_cast<float>(f), kGlow);
        c.Disc(16.0f, 16.0f, 2.0f, kGlowHot);
    }
    s.Name("fly", 0, 0);
    return s;
}

Sheet MakeWarlockPortal() {
    // Fifteen frames: opening (0 to 6), the open loop (2 to 9), closing to 14.
    Sheet s("warlock_portal", 16, 1, 32, 32);
    for (int f = 0; f < 16; ++f) {
        Cell c = s.At(f, 0);
        Blank(c);
        float w = std::min(1.0f, static_cast<float>(f + 1) / 6.0f);
        if (f > 9) w = std::max(0.0f, 1.0f - static_cast<float>(f - 9) / 5.0f);
        const float rx = 2.0f + 11.0f * w;
        for (int y = 24; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float dx = (static_cast<float>(x) - 15.5f) / std::max(rx, 0.5f);
                const float dy = (static_cast<float>(y) - 28.0f) / 3.0f;
                const float d = dx * dx + dy * dy;
                if (d <= 1.0f) c.Dot(x, y, d < 0.45f ? Hex(0x1a0008) : kGlow);
            }
        // Sparks rising from the gate while it is open.
        if (f >= 2 && f <= 9) c.Dot(8 + (f * 5) % 16, 22 - f % 4, kGlowHot);
    }
    s.Name("open", 0, 0);
    return s;
}

Sheet MakeBoomer() {
    Sheet s("boomer", 48, 16, 32, 32);
    for (int r = 0; r < 16; ++r)
        for (int col = 0; col < 48; ++col)
            Bloated(s.At(col, r), (col % 4 < 2) ? 1 : -1, 0.0f, 0.0f, 1.0f);
    // Summoning: up out of the ground in cells 21 to 47 of the second row.
    for (int col = 21; col < 48; ++col)
        Bloated(s.At(col, 1), 0, 0.0f, 0.0f, static_cast<float>(col - 20) / 27.0f);
    // Vomiting: the mouth opens over cells 1 to 6, gapes 7 to 10, closes 11 to 13.
    for (int col = 1; col <= 13; ++col) {
        const float open = col <= 6 ? static_cast<float>(col) / 6.0f
                                    : (col <= 10 ? 1.0f : static_cast<float>(13 - col) / 3.0f);
        Bloated(s.At(col, 5), 0, open, 0.0f, 1.0f);
    }
    // Dying: it swells over cells 0 to 6 of the seventh row.
    for (int col = 0; col <= 6; ++col)
        Bloated(s.At(col, 6), 0, 0.5f, static_cast<float>(col) / 6.0f, 1.0f);
    s.Name("idle", 0, 0);
    return s;
}

Sheet MakeMaggot() {
    // 16-pixel cells, rows counted from the top: crawling (five frames),
    // tumbling (eight), nibbling (eight).
    Sheet s("maggot", 8, 4, 16, 16);
    for (int row = 0; row < 4; ++row)
        for (int f = 0; f < 8; ++f) {
            Cell c = s.At(f, row);
            Blank(c);
            const int hump = row == 1 ? (f % 5 < 2 ? 1 : 0) : 0;
            const int y = row == 2 ? 8 + (f % 4) - 2 : 13;
            c.Fill(5, y - hump, 6, 2, Hex(0xe8e0c0));
            c.Dot(10, y - hump, Hex(0x402010));
            if (row == 3 && f % 2 == 0) c.Dot(11, y - 1, Hex(0xa01010));
        }
    s.Name("crawl", 0, 1);
    return s;
}

}  // namespace artgen
