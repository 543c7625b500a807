// The jungle village: thatch in six pictures along a run (its ends, a single
// one and four middles) and four rows (the top and three below), the statue's
// sheet of parts, sandbags in two alternating rows, and the decorations' crates
// with their blink and ammo rows.
#include <algorithm>
#include <cstdint>

#include "art.hpp"
#include "engine/math/seeded_stream.hpp"

namespace artgen {

namespace {

// Straw in a 16 x 16 square whose top-left is (0, top) of the cell: light
// strands over a dark body, the ends of a run trimmed round.
void Thatch(Cell c, int top, int column, int row, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const Color32 body = Hex(row == 0 ? 0xc89a3a : 0xa87a2a), dark = Hex(0x6a4a18);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool cut = (column == 0 && x < 3 - y / 4) || (column == 5 && x > 12 + y / 4) ||
                             (column == 1 && (x < 2 || x > 13) && y < 6);
            if (row == 0 && cut) continue;
            c.Dot(x, top + y, body);
        }
    for (int i = 0; i < 14; ++i) {
        const int x = rng.Next(0, 16), y0 = rng.Next(0, 8);
        c.VLine(x, top + y0, top + std::min(15, y0 + 6 + rng.Next(0, 4)),
                Hex(i % 3 == 0 ? 0xe8c060 : 0x8a6020));
    }
    c.HLine(0, 15, top + 15, dark);
    if (row == 0) c.HLine(1, 14, top, Hex(0xf0d070));
}

// Carved stone: a pale block with a darker seam, a face on the parts that
// carry one.
void StatuePart(Cell c, int column, int row) {
    const Color32 stone = Hex(0x9a9486), shade = Hex(0x6a665c), light = Hex(0xc4beb0);
    c.Fill(0, 0, 16, 16, stone);
    c.HLine(0, 15, 15, shade);
    c.VLine(column % 2 == 0 ? 0 : 15, 0, 15, shade);
    c.HLine(0, 15, 0, light);
    if (row == 0 || row == 1 || row == 3) {  // eyes and mouths on the head rows
        c.Fill(4, 5, 3, 2, Hex(0x2a2620));
        c.Fill(10, 5, 3, 2, Hex(0x2a2620));
        c.HLine(5, 11, 11, Hex(0x3a3428));
    } else {
        c.Line(2, 3, 13, 12, shade);  // the folds of a robe
    }
}

void Sandbag(Cell c, bool top, bool alternate) {
    const Color32 cloth = Hex(alternate ? 0xb8a070 : 0xa89060), seam = Hex(0x6a5838);
    const int y0 = top ? 3 : 0;
    c.Fill(0, y0, 16, 16 - y0, cloth);
    c.HLine(0, 15, alternate ? 7 : 9, seam);
    c.VLine(alternate ? 4 : 11, y0, 15, seam);
    if (top) c.HLine(1, 14, y0, Hex(0xd0b888));
}

// A wooden crate; `mark` paints the lid: 0 plain, 1 the blink, 2 the ammo sign.
void Crate(Cell c, bool explosive, int mark) {
    const Color32 wood = Hex(explosive ? 0x7a5a30 : 0x8a6a3a), plank = Hex(0x5a3a18);
    c.Fill(0, 0, 16, 16, wood);
    c.HLine(0, 15, 0, plank);
    c.HLine(0, 15, 15, plank);
    c.VLine(0, 0, 15, plank);
    c.VLine(15, 0, 15, plank);
    c.Line(1, 1, 14, 14, plank);
    if (explosive) c.Fill(5, 5, 6, 6, Hex(0xd0a020));  // the warning plate
    if (mark == 1) c.Fill(3, 3, 10, 10, Hex(0xff3a1a));
    if (mark == 2) {
        c.Fill(5, 4, 6, 8, Hex(0x3a7a2a));
        c.Fill(7, 2, 2, 3, Hex(0xe0c040));
    }
    if (mark == 3) {  // a flex power: a golden fist
        c.Fill(4, 4, 8, 8, Hex(0xf0c030));
        c.HLine(4, 11, 7, Hex(0xa07010));
        c.Fill(5, 12, 6, 2, Hex(0xf0c030));
    }
}

// A metal bowl on legs with coals and a flame (the brazier), or a dented drum
// with fire at its mouth (the fire bin).
void Burner(Cell c, bool bin) {
    const Color32 metal = Hex(0x5a5a62), dark = Hex(0x34343a);
    if (bin) {
        c.Fill(3, 5, 10, 11, metal);
        c.HLine(3, 12, 9, dark);
        c.HLine(3, 12, 13, dark);
    } else {
        c.Fill(2, 7, 12, 4, metal);
        c.Line(4, 11, 2, 15, dark);
        c.Line(11, 11, 13, 15, dark);
        c.HLine(3, 12, 7, Hex(0x8a8a92));
    }
    c.Disc(8.0f, bin ? 3.5f : 4.5f, 3.0f, Hex(0xff7a1a));
    c.Disc(8.0f, bin ? 3.0f : 4.0f, 1.5f, Hex(0xffe070));
}

}  // namespace

Sheet MakeThatch() {
    Sheet s("thatch", 6, 4, 16, 32);
    for (int column = 0; column < 6; ++column)
        for (int row = 0; row < 4; ++row)
            Thatch(s.At(column, row), 8, column, row,
                   0x7a11u + static_cast<std::uint32_t>(column * 7 + row));
    s.Name("thatch", 1, 0);
    return s;
}

Sheet MakeStatue() {
    Sheet s("statue", 5, 8);
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 8; ++row) StatuePart(s.At(column, row), column, row);
    s.Name("statue", 3, 1);
    return s;
}

Sheet MakeSandbags() {
    Sheet s("sandbag", 2, 2);
    for (int row = 0; row < 2; ++row) {
        Sandbag(s.At(0, row), false, row == 1);
        Sandbag(s.At(1, row), true, row == 1);
    }
    s.Name("sandbag", 0, 0);
    s.Name("sandbag_top", 1, 0);
    return s;
}

Sheet MakeDoodadCrates() {
    Sheet s("doodad_crate", 4, 5);
    Burner(s.At(2, 0), false);
    Burner(s.At(3, 0), true);
    s.Name("brazier", 2, 0);
    s.Name("fire_bin", 3, 0);
    for (int column = 0; column < 2; ++column) {
        const bool explosive = column == 1;
        Crate(s.At(column, 0), explosive, 0);
        Crate(s.At(column, 1), explosive, 1);
        Crate(s.At(column, 2), explosive, 0);
        Crate(s.At(column, 3), explosive, 2);
        Crate(s.At(column, 4), explosive, 3);
    }
    s.Name("crate", 0, 0);
    s.Name("ammunition", 1, 0);
    return s;
}

}  // namespace artgen
