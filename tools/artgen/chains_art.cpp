// The chains: the small link of an anchored chain (face on, edge on and
// cracked) and the heavy link of a shaft chain (clean, dented, cracked, and
// edge on).
#include "art.hpp"

namespace artgen {

namespace {

// An iron oval ring standing upright in the middle of the cell.
void LinkFaceOn(Cell c, Color32 iron, Color32 shine, bool cracked) {
    for (int y = 3; y <= 12; ++y) {
        c.Dot(5, y, iron);
        c.Dot(10, y, iron);
    }
    c.HLine(6, 9, 2, iron);
    c.HLine(6, 9, 13, iron);
    c.VLine(6, 4, 11, shine);
    if (cracked) {
        c.Dot(10, 7, Hex(0x000000, 0));
        c.Dot(10, 8, Hex(0x000000, 0));
        c.Dot(11, 6, Hex(0x2a2a2a));
        c.Dot(9, 9, Hex(0x2a2a2a));
    }
}

// The same ring seen edge on: a thick upright bar.
void LinkEdgeOn(Cell c, Color32 iron, Color32 shine) {
    c.Fill(7, 1, 2, 14, iron);
    c.VLine(7, 2, 13, shine);
}

// A heavy oval link with the wear of a hit or two: dents, then a split.
void HeavyLink(Cell c, int wear) {
    const Color32 iron = Hex(0x5a5a64), shine = Hex(0x9a9aa8);
    c.Fill(3, 4, 2, 8, iron);
    c.Fill(11, 4, 2, 8, iron);
    c.Fill(6, 1, 4, 2, iron);
    c.Fill(6, 13, 4, 2, iron);
    c.Line(4, 4, 6, 2, iron);
    c.Line(9, 2, 11, 4, iron);
    c.Line(4, 11, 6, 13, iron);
    c.Line(9, 13, 11, 11, iron);
    c.VLine(3, 5, 10, shine);
    if (wear >= 1) {
        c.Dot(12, 6, Hex(0x3a2a20));
        c.Dot(4, 9, Hex(0x3a2a20));
    }
    if (wear >= 2) {
        c.Fill(11, 7, 2, 2, Hex(0x000000, 0));
        c.Dot(10, 6, Hex(0x7a3a20));
    }
}

}  // namespace

Sheet MakeChains() {
    Sheet s("chains", 7, 1, 16, 16);
    const Color32 iron = Hex(0x6a6a74), shine = Hex(0xb0b0bc);
    LinkFaceOn(s.At(0, 0), iron, shine, false);
    LinkEdgeOn(s.At(1, 0), iron, shine);
    LinkFaceOn(s.At(2, 0), iron, shine, true);
    s.Name("chain_link", 0, 0, 3);
    for (int wear = 0; wear < 3; ++wear) HeavyLink(s.At(3 + wear, 0), wear);
    LinkEdgeOn(s.At(6, 0), Hex(0x5a5a64), Hex(0x9a9aa8));
    s.Name("shaft_link", 3, 0, 4);
    return s;
}

}  // namespace artgen
