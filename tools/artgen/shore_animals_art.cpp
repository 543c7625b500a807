// The shore's animals: the smart gull (a grey-backed, black-headed gull) sitting
// and its eight wing beats; a fly with its wings up and down, a beetle with its
// legs in and out, and a worm in three wriggles.
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

const Color32 kBody = Hex(0xe6e6e0), kBack = Hex(0x5c6470), kHead = Hex(0x1c1c22),
              kBeak = Hex(0xd83a20);

void SmartGullSitting(Cell c) {
    c.Disc(8, 10, 4, kBody);
    c.Fill(3, 8, 7, 3, kBack);
    c.Disc(11, 6.5f, 2.4f, kHead);
    c.Dot(12, 6, Hex(0xffffff));
    c.Fill(13, 7, 3, 1, kBeak);
    c.Fill(7, 14, 1, 2, kBeak);
    c.Fill(9, 14, 1, 2, kBeak);
}

void SmartGullFlying(Cell c, int beat) {
    const float a = std::sin(static_cast<float>(beat) / 8.0f * 6.2832f);
    c.Disc(8, 9, 3, kBody);
    c.Disc(11, 7.5f, 2.0f, kHead);
    c.Fill(13, 8, 2, 1, kBeak);
    const int tip = static_cast<int>(std::lround(9.0f - 6.0f * a));
    c.Line(7, 9, 0, tip, kBack);
    c.Line(8, 9, 2, tip + 1, kBack);
    c.Line(9, 9, 15, tip, kBack);
    c.Dot(0, tip, kHead);
    c.Dot(15, tip, kHead);
}

}  // namespace

std::vector<Sheet> MakeShoreAnimalSheets() {
    std::vector<Sheet> sheets;
    // The smart gull: sitting at the top left, its wing beats in the row below
    // (each 16 pixels across, their lower left at 32 pixels down).
    Sheet gull("smart_gull", 8, 2, 16, 16);
    SmartGullSitting(gull.At(0, 0));
    for (int i = 0; i < 8; ++i) SmartGullFlying(gull.At(i, 1), i);
    gull.Name("smart_gull", 0, 0);
    sheets.push_back(std::move(gull));

    // The fly: wings up in the top cell, down in the one below (14 apart).
    Sheet fly("critter_fly", 1, 2, 14, 14);
    for (int up = 0; up < 2; ++up) {
        Cell c = fly.At(0, up == 0 ? 1 : 0);
        c.Disc(7, 8, 1.8f, Hex(0x203018));
        c.Dot(9, 7, Hex(0xc02020));
        const int wy = up ? 4 : 6;
        c.Fill(4, wy, 3, 2, Hex(0xc8d8e8));
        c.Fill(8, wy, 3, 2, Hex(0xc8d8e8));
    }
    fly.Name("fly", 0, 1);
    sheets.push_back(std::move(fly));

    // The beetle: its shell and legs tucked in, then spread (13 apart).
    Sheet bug("critter_bug", 1, 2, 13, 13);
    for (int spread = 0; spread < 2; ++spread) {
        Cell c = bug.At(0, spread == 0 ? 1 : 0);
        c.Disc(6, 9, 3.2f, Hex(0x3a2a60));
        c.Line(6, 6, 6, 12, Hex(0x1a1230));
        c.Disc(9.5f, 9, 1.4f, Hex(0x1a1230));
        const int out = spread ? 2 : 1;
        for (int k = 0; k < 3; ++k) {
            c.Dot(3 + 3 * k, 12, Hex(0x1a1230));
            c.Dot(3 + 3 * k - out + 1, 12, Hex(0x1a1230));
        }
    }
    bug.Name("bug", 0, 1);
    sheets.push_back(std::move(bug));

    // The worm: three wriggles, each in a 40-pixel strip of its own.
    Sheet worm("critter_worm", 3, 1, 40, 16);
    for (int w = 0; w < 3; ++w) {
        Cell c = worm.At(w, 0);
        for (int x = 0; x < 10; ++x) {
            const float y = 13.0f - 1.5f * std::sin(static_cast<float>(x) * 0.8f +
                                                    static_cast<float>(w) * 2.1f);
            c.Fill(3 + x, static_cast<int>(std::lround(y)), 1, 2,
                   x == 9 ? Hex(0xd07080) : Hex(0xe89aa0));
        }
    }
    worm.Name("worm", 0, 0);
    sheets.push_back(std::move(worm));
    return sheets;
}

}  // namespace artgen
