// The small effects: the blood of a waterfall (a strip that repeats every 16
// pixels, so it scrolls without a seam), slime on a block's face, a tombstone
// and the heroes' marker.
#include "art.hpp"

namespace artgen {

namespace {

// Streaks of dark and bright red running down, repeating every 16 pixels.
void Bloodfall(Cell c) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const int phase = (y + 5 * x + (x * x) % 7) % 16;
            const bool edge = x == 0 || x == c.width() - 1;
            Color32 col = phase < 4 ? Hex(0xd01818) : phase < 10 ? Hex(0x9a0a0a) : Hex(0x6a0404);
            if (edge) col = Hex(0x4a0202);
            c.Dot(x, y, col);
        }
    for (int y = 3; y < c.height(); y += 16) c.Dot(7, y, Hex(0xff6a5a));
}

// Green slime lying on a block's face with bubbles (drawn for a top face; a
// cover on another face is turned to it).
void SlimeTop(Cell c) {
    c.Fill(0, 0, 16, 3, Hex(0x3aa020));
    c.Fill(0, 3, 16, 1, Hex(0x62d040));
    for (int x : {2, 7, 12}) c.VLine(x, 0, 0, Hex(0x1e6010));
    c.Disc(4.0f, 4.0f, 1.2f, Hex(0x8af060));
    c.Disc(11.0f, 4.5f, 1.5f, Hex(0x7ae050));
    c.Dot(11, 5, Hex(0xd0ffc0));
}

// A grey stone slab with a rounded top and a cross cut in it.
void Tombstone(Cell c) {
    c.Fill(3, 0, 10, 10, Hex(0x6e6e74));
    c.Disc(7.5f, 10.0f, 5.0f, Hex(0x6e6e74));
    c.VLine(3, 0, 10, Hex(0x8e8e96));
    c.VLine(12, 0, 10, Hex(0x4a4a50));
    c.VLine(7, 4, 12, Hex(0x2e2e32));
    c.VLine(8, 4, 12, Hex(0x2e2e32));
    c.HLine(5, 10, 10, Hex(0x2e2e32));
    c.Fill(1, 0, 14, 1, Hex(0x3a2a1a));
}

// A white arrow pointing down, with a dark rim: tinted by the player's colour.
void HeroMarker(Cell c) {
    for (int row = 0; row < 6; ++row) {
        const int y = 4 + row;
        c.HLine(8 - row - 1, 7 + row + 1, y, Hex(0x202020));
        if (row > 0) c.HLine(8 - row, 7 + row, y, Hex(0xffffff));
    }
    c.Fill(6, 10, 4, 4, Hex(0x202020));
    c.Fill(7, 10, 2, 3, Hex(0xffffff));
}

}  // namespace

Sheet MakeBloodfall() {
    Sheet s("bloodfall", 1, 1, 16, 32);
    Bloodfall(s.At(0, 0));
    s.Name("bloodfall", 0, 0);
    return s;
}

Sheet MakeSmallFx() {
    Sheet s("smallfx", 3, 1, 16, 16);
    SlimeTop(s.At(0, 0));
    s.Name("slime_top", 0, 0);
    Tombstone(s.At(1, 0));
    s.Name("tombstone", 1, 0);
    HeroMarker(s.At(2, 0));
    s.Name("hero_marker", 2, 0);
    return s;
}

}  // namespace artgen
