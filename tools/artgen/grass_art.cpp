// Tufts of long jungle grass that grow on the village's ground, in two looks,
// a sack of grain hanging on a short cord, and a beehive's rope.
#include "art.hpp"

namespace artgen {

namespace {

void GrassCell(Cell c, int variant) {
    const Color32 dark = Hex(0x2f5a1a), mid = Hex(0x4a8a2a), light = Hex(0x7ab84a);
    for (int i = 0; i < 7; ++i) {
        const int x0 = 1 + 2 * i + (variant & 1), tall = 6 + (i * 5 + variant * 3) % 7;
        const int lean = (i % 3) - 1;
        c.Line(x0, 15, x0 + lean * 2, 15 - tall, i % 2 ? mid : dark);
        c.Dot(x0 + lean * 2, 15 - tall, light);
    }
}

// A bulging sack tied at its neck, on a cord from the top of the cell.
void SackCell(Cell c) {
    c.VLine(8, 0, 4, Hex(0x6a4a2a));
    c.Fill(6, 4, 4, 2, Hex(0x9a7a4a));
    c.Disc(7.5f, 10.5f, 5.0f, Hex(0xb89a60));
    c.HLine(4, 11, 9, Hex(0x9a7a4a));
    c.Dot(5, 12, Hex(0xd8c090));
}

}  // namespace

// A beehive's rope: a strand two pixels wide and as long as the longest rope.
Sheet MakeHiveRope() {
    Sheet s("hive_rope", 1, 1, 2, 512);
    Cell c = s.At(0, 0);
    for (int y = 0; y < 512; ++y) {
        c.Dot(0, y, Hex(y % 6 < 3 ? 0x7a5a30 : 0x5a3a18));
        c.Dot(1, y, Hex(y % 6 < 3 ? 0x5a3a18 : 0x7a5a30));
    }
    s.Name("rope", 0, 0);
    return s;
}

// The frayed end of a rope a unit hangs from: the strand's last knot and a few
// loose fibres below it.
Sheet MakeFrayedRopeEnd() {
    Sheet s("rope_end", 1, 1, 8, 8);
    Cell c = s.At(0, 0);
    c.Fill(3, 0, 2, 3, Hex(0x5a3a18));
    c.Dot(3, 3, Hex(0x7a5a30));
    c.Dot(4, 3, Hex(0x7a5a30));
    c.Line(3, 3, 1, 7, Hex(0x8a6a40));
    c.Line(4, 3, 4, 6, Hex(0x7a5a30));
    c.Line(4, 3, 6, 7, Hex(0x8a6a40));
    s.Name("frayed_end", 0, 0);
    return s;
}

Sheet MakeHangingSack() {
    Sheet s("hanging_sack", 1, 1, 16, 16);
    SackCell(s.At(0, 0));
    s.Name("sack", 0, 0);
    return s;
}

Sheet MakeLongGrass() {
    Sheet s("long_grass", 2, 1, 16, 16);
    GrassCell(s.At(0, 0), 0);
    GrassCell(s.At(1, 0), 1);
    s.Name("long_grass", 0, 0, 2);
    return s;
}

}  // namespace artgen
