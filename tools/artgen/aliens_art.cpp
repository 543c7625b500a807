// The aliens' sheets, in the dog's 33 by 16 layout of 32-pixel cells: the
// climber (grey-green, long-limbed), the face-hugger (pale, spidery, with a long
// tail) and the xenomorph (black, with a long domed head), with and without
// the brain box strapped to its head. Cells: standing and running (rows 0 to 2
// and 4), hanging and crawling (rows 1 and 2), the corner moves (columns from
// 24, rows 2 and 3), the hugger's crouch and leap (row 3 from column 10, row 8),
// its grip on a face (row 2 from column 14), the xenomorph's growth out of a
// chest (row 5 from column 16) and its backward flight (row 9). The jungle
// snake, a face-hugger in all but looks, wears the hugger's cells.
// "xenomorph_bits" (16 x 16) holds the brain box the xenomorph throws off.

#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr int kColumns = 33, kRows = 16, kCell = 32;

struct AlienLook {
    Color32 body, shade, eye;
    int size;  // 0 hugger, 1 climber, 2 xenomorph, 3 snake
};

enum class Pose { Stand, Run, Crouch, Leap, Dead, Grip, Grow };

// One alien in a cell, feet on the bottom, facing right; f moves the legs.
// The jungle snake, on the hugger's cells: a banded body along the ground
// that winds as it moves, coils to strike, and lies straight in its lunge.
void Snake(Cell c, const AlienLook& l, Pose pose, int f) {
    const int ground = 30;
    auto band = [&](int x) { return (x / 3) % 2 == 0 ? l.body : l.shade; };
    if (pose == Pose::Dead) {
        for (int x = 4; x <= 26; ++x) c.Dot(x, ground, band(x));
        return;
    }
    if (pose == Pose::Leap) {
        // Straight out along the strike, rising to the head.
        for (int x = 3; x <= 26; ++x) {
            const int y = ground - (x - 3) / 3;
            c.Fill(x, y - 1, 1, 2, band(x));
        }
        c.Disc(27.0f, 21.0f, 2.5f, l.body);
        c.Dot(28, 20, l.eye);
        c.Line(29, 21, 31, 21 + f % 2, Hex(0xc02020));  // the tongue
        return;
    }
    if (pose == Pose::Crouch || pose == Pose::Grip) {
        // Coiled, the head drawn back over the coils.
        c.Ring(14.0f, static_cast<float>(ground - 3), 5.0f, 7.0f, l.body);
        c.Ring(14.0f, static_cast<float>(ground - 3), 2.0f, 3.5f, l.shade);
        c.Line(18, ground - 8, 21, ground - 13 - f % 2, l.body);
        c.Disc(22.0f, static_cast<float>(ground - 14 - f % 2), 2.5f, l.body);
        c.Dot(23, ground - 15 - f % 2, l.eye);
        return;
    }
    // Winding along the ground.
    for (int x = 3; x <= 25; ++x) {
        const float wave = std::sin(0.45f * static_cast<float>(x) + 0.8f * static_cast<float>(f));
        const int y = ground - 1 + static_cast<int>(std::lround(1.5f * wave));
        c.Fill(x, y - 1, 1, 2, band(x));
    }
    c.Disc(27.0f, static_cast<float>(ground - 2), 2.5f, l.body);
    c.Dot(28, ground - 3, l.eye);
    if (f % 3 == 0) c.Line(29, ground - 2, 31, ground - 1, Hex(0xc02020));
}

void Alien(Cell c, const AlienLook& l, Pose pose, int f, bool box = false) {
    const int ground = 31;
    if (l.size == 3) return Snake(c, l, pose, f);
    if (l.size == 0) {
        // The hugger: a flat body, eight fingers, a tail.
        int by = pose == Pose::Crouch ? 28 : pose == Pose::Leap ? 20 : 26;
        if (pose == Pose::Grip) by = 14;
        if (pose == Pose::Dead) {
            c.Fill(10, 28, 12, 3, l.shade);
            for (int k = 0; k < 4; ++k) c.VLine(11 + 3 * k, 25, 27, l.body);
            return;
        }
        c.Disc(16.0f, static_cast<float>(by), 4.5f, l.body);
        c.Disc(17.0f, static_cast<float>(by) - 1.0f, 2.0f, l.shade);
        for (int k = 0; k < 4; ++k) {
            const int sway = (f + k) % 2;
            const int lx = 12 + 3 * k;
            if (pose == Pose::Grip) {
                c.Line(lx, by, lx - 2, by - 5 + sway, l.body);
                c.Line(lx, by, lx - 2, by + 5 - sway, l.body);
            } else {
                c.Line(lx, by + 2, lx - 2 + sway, ground, l.body);
            }
        }
        c.Line(11, by, 4, by - 3 + (f % 3), l.shade);
        c.Line(4, by - 3 + (f % 3), 2, by - 6, l.shade);
        return;
    }
    const bool big = l.size == 2;
    const int legH = big ? 9 : 7;
    const int hip = ground - legH - (pose == Pose::Crouch ? -3 : 0);
    const int torsoW = big ? 12 : 9;
    if (pose == Pose::Dead) {
        c.Fill(6, ground - 4, big ? 20 : 16, 4, l.shade);
        c.Fill(big ? 24 : 20, ground - 6, 5, 5, l.body);
        return;
    }
    if (pose == Pose::Grow) {
        // Rising out of a torn chest: only the head and shoulders show, more each frame.
        const int up = std::min(f, 8);
        c.Fill(8, ground - 3, 16, 3, Hex(0x7a1010));
        c.Fill(13, ground - 3 - 2 * up, 6, 2 * up, l.body);
        c.Disc(17.0f, static_cast<float>(ground - 3 - 2 * up), 3.0f, l.body);
        return;
    }
    // Legs: digitigrade, swinging with f while running.
    const int stride = pose == Pose::Run ? ((f % 4) - 2) * 2 : 0;
    c.Line(11, hip, 10 + stride, ground, l.shade);
    c.Line(11 + torsoW - 2, hip, 10 + torsoW - stride, ground, l.body);
    // Torso, hunched forward.
    const int top = hip - (big ? 9 : 7);
    c.Fill(10, top, torsoW, hip - top, l.body);
    for (int k = 0; k < 3; ++k) c.HLine(11, 10 + torsoW - 2, top + 2 + 2 * k, l.shade);
    // Arms with claws.
    const int reach = pose == Pose::Leap ? 6 : 3;
    c.Line(10 + torsoW, top + 2, 12 + torsoW + reach, top + 6, l.body);
    c.Line(12 + torsoW + reach, top + 6, 13 + torsoW + reach, top + 8, l.eye);
    // The head: the xenomorph's long dome reaches back.
    const int hx = 10 + torsoW, hy = top - 2;
    if (big) {
        c.Disc(static_cast<float>(hx + 2), static_cast<float>(hy), 3.5f, l.body);
        c.Line(hx, hy - 2, hx - 9, hy - 5, l.body);
        c.Line(hx, hy - 1, hx - 8, hy - 4, l.shade);
        c.HLine(hx + 2, hx + 5, hy + 2, Hex(0xd8d8d0));  // teeth
        if (box) {
            c.Fill(hx - 6, hy - 8, 6, 4, Hex(0x8a8a8a));
            c.Dot(hx - 3, hy - 7, Hex(0xff3020));
        }
    } else {
        c.Disc(static_cast<float>(hx + 1), static_cast<float>(hy), 3.0f, l.body);
        c.Dot(hx + 2, hy - 1, l.eye);
    }
    // A tail whipping behind.
    c.Line(10, hip - 1, 3, hip - 4 + (f % 3), l.shade);
    c.Line(3, hip - 4 + (f % 3), 1, hip - 9, l.shade);
}

Sheet AlienSheet(const char* name, const AlienLook& l, bool box) {
    Sheet s(name, kColumns, kRows, kCell, kCell);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) Alien(s.At(c, r), l, Pose::Stand, 0, box);
    for (int c = 0; c < 24; ++c) {
        Alien(s.At(c, 2), l, Pose::Run, c, box);  // crawling and unaware running
        Alien(s.At(c, 4), l, Pose::Run, c, box);  // alerted running
    }
    for (int c = 19; c <= 25; ++c) Alien(s.At(c, 1), l, Pose::Stand, c, box);  // idle
    for (int c = 24; c <= 30; ++c) {
        Alien(s.At(c, 2), l, Pose::Run, c, box);  // corner moves
        Alien(s.At(c, 3), l, Pose::Crouch, c, box);
    }
    for (int c = 0; c <= 7; ++c) Alien(s.At(c, 3), l, Pose::Leap, c, box);  // jumping
    for (int c = 10; c <= 14; ++c) Alien(s.At(c, 3), l, Pose::Crouch, c, box);
    for (int c = 0; c <= 12; ++c) {
        Alien(s.At(c, 8), l, Pose::Leap, c, box);
        Alien(s.At(c, 9), l, Pose::Leap, c, box);
    }
    for (int c = 9; c <= 15; ++c) {
        Alien(s.At(c, 5), l, Pose::Run, c, box);
        Alien(s.At(c, 6), l, Pose::Crouch, c, box);
    }
    for (int c = 16; c <= 23; ++c) Alien(s.At(c, 5), l, Pose::Grow, c - 15, box);
    for (int c = 14; c <= 26; ++c)
        Alien(s.At(c, 2), l, l.size == 0 ? Pose::Grip : Pose::Run, c, box);
    for (int c = 27; c <= 28; ++c)
        Alien(s.At(c, 2), l, l.size == 0 ? Pose::Grip : Pose::Dead, c, box);
    Alien(s.At(4, 0), l, Pose::Leap, 0, box);
    Alien(s.At(5, 0), l, Pose::Dead, 0, box);
    s.Name("idle", 0, 0);
    return s;
}

// The brain box as it tumbles off: the grey case strapped to the head, its
// dark strap and the red light that kept the alien tame.
Sheet BrainBoxBits() {
    Sheet s("xenomorph_bits", 1, 1);
    Cell c = s.At(0, 0);
    c.Fill(4, 5, 8, 6, Hex(0x8a8a8a));
    c.HLine(4, 11, 5, Hex(0xb0b0b0));
    c.HLine(4, 11, 10, Hex(0x5a5a5a));
    c.VLine(7, 3, 12, Hex(0x3a3028));
    c.Dot(9, 7, Hex(0xff3020));
    c.Dot(10, 7, Hex(0xff7060));
    s.Name("brain_box", 0, 0);
    return s;
}

}  // namespace

std::vector<Sheet> MakeAlienSheets() {
    const AlienLook climber{Hex(0x5a6e58), Hex(0x34423a), Hex(0xc8f060), 1};
    const AlienLook hugger{Hex(0xd8c8a0), Hex(0x9a8a68), Hex(0xd8c8a0), 0};
    const AlienLook xeno{Hex(0x2a2c34), Hex(0x15161c), Hex(0x8ad0ff), 2};
    std::vector<Sheet> out;
    out.push_back(AlienSheet("alien_climber", climber, false));
    out.push_back(AlienSheet("alien_hugger", hugger, false));
    out.push_back(AlienSheet("xenomorph", xeno, true));
    out.push_back(AlienSheet("xenomorph_wild", xeno, false));
    const AlienLook snake{Hex(0x5a8a2a), Hex(0x2e4a16), Hex(0xf0d040), 3};
    out.push_back(AlienSheet("jungle_snake", snake, false));
    out.push_back(BrainBoxBits());
    return out;
}

}  // namespace artgen
