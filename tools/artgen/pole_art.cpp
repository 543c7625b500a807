// The jungle's bamboo pole: its top with a crossbar and a lantern hung from
// it, a middle length with its joints, and the foot wedged in a heap of stones.
#include "art.hpp"

namespace artgen {

namespace {

const Color32 kCane = Hex(0xb8b050), kCaneDark = Hex(0x7c7a30), kCaneLight = Hex(0xdcd68a);

// A length of cane down the cell's middle, with a joint at `joint`.
void Cane(Cell c, int y0, int y1, int joint) {
    c.Fill(6, y0, 4, y1 - y0, kCane);
    c.Fill(6, y0, 1, y1 - y0, kCaneLight);
    c.Fill(9, y0, 1, y1 - y0, kCaneDark);
    if (joint >= y0 && joint < y1) c.Fill(5, joint, 6, 1, kCaneDark);
}

}  // namespace

Sheet MakeJunglePole() {
    Sheet sheet("jungle_pole", 3, 1, 16, 16);
    Cell top = sheet.At(0, 0);
    Cane(top, 2, 16, 9);
    top.Fill(1, 3, 14, 2, kCaneDark);  // the crossbar
    top.Line(13, 5, 13, 8, Hex(0x402a18));
    top.Fill(11, 8, 5, 5, Hex(0x3a2a1a));  // the lantern, lit
    top.Fill(12, 9, 3, 3, Hex(0xffc848));
    top.Dot(13, 10, Hex(0xfff0b0));
    Cane(sheet.At(1, 0), 0, 16, 7);
    Cell base = sheet.At(2, 0);
    Cane(base, 0, 12, 5);
    base.Disc(4, 14, 3, Hex(0x7a7468));
    base.Disc(11, 14, 3.5f, Hex(0x8c867a));
    base.Disc(8, 15, 2.5f, Hex(0x5e5a52));
    sheet.Name("top", 0, 0);
    sheet.Name("mid", 1, 0);
    sheet.Name("base", 2, 0);
    return sheet;
}

}  // namespace artgen
