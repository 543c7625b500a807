// Level objects that are not blocks: the wall switch (up and pulled), the
// hanging bodies and skulls, the villager's torture post with its captive, the
// coin and the bundle of cash money sprays throw, and the washing that hangs on
// a washing line (a shirt, trousers, a sock, a sheet), each pegged at its top.
#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kPlate = Hex(0x6a6a74);
constexpr Color32 kPlateEdge = Hex(0x3a3a42);
constexpr Color32 kRope = Hex(0xb08850);
constexpr Color32 kWood = Hex(0x7a5030);
constexpr Color32 kWoodDark = Hex(0x4e3018);
constexpr Color32 kBone = Hex(0xe8e0c8);
constexpr Color32 kBoneShade = Hex(0xa89c80);
constexpr Color32 kChar = Hex(0x2a2420);
constexpr Color32 kFlame = Hex(0xf08020);
constexpr Color32 kFlameCore = Hex(0xfff060);

// A lever on a steel plate; `pulled` has the handle down and the lamp green.
void Lever(Cell c, bool pulled) {
    c.Fill(3, 4, 10, 12, kPlate);
    c.HLine(3, 12, 4, kPlateEdge);
    c.VLine(3, 4, 15, kPlateEdge);
    c.VLine(12, 4, 15, kPlateEdge);
    c.Fill(7, 9, 2, 2, kPlateEdge);  // pivot
    if (pulled)
        c.Line(8, 10, 12, 14, Hex(0xd8d8d8));
    else
        c.Line(8, 10, 4, 2, Hex(0xd8d8d8));
    c.Disc(pulled ? 12.5f : 4.5f, pulled ? 14.5f : 1.5f, 1.6f, Hex(0xd03020));  // knob
    c.Fill(10, 5, 2, 2, pulled ? Hex(0x40e040) : Hex(0x802020));                // lamp
}

// A body hanging from a rope: `burning` adds flames, else it is charred.
void HangingBody(Cell c, bool burning) {
    c.VLine(8, 0, 3, kRope);
    c.Disc(8.0f, 5.0f, 2.2f, burning ? Hex(0x8a5a3a) : kChar);
    c.Fill(6, 7, 5, 5, burning ? Hex(0x6a4a30) : kChar);
    c.VLine(6, 12, 15, kChar);
    c.VLine(10, 12, 15, kChar);
    if (burning) {
        c.Disc(7.0f, 10.0f, 2.0f, kFlame);
        c.Disc(9.5f, 8.0f, 1.6f, kFlame);
        c.Dot(7, 10, kFlameCore);
        c.Dot(9, 8, kFlameCore);
    }
}

// A skull on a rope; `burning` sets it alight.
void HangingSkull(Cell c, bool burning) {
    c.VLine(8, 0, 5, kRope);
    c.Disc(8.0f, 9.0f, 3.4f, kBone);
    c.Fill(6, 12, 5, 2, kBoneShade);
    c.Dot(6, 9, kChar);
    c.Dot(10, 9, kChar);
    c.Dot(8, 11, kChar);
    if (burning) {
        c.Disc(8.0f, 5.5f, 2.0f, kFlame);
        c.Dot(8, 5, kFlameCore);
    }
}

// The torture post: a frame of rough beams with ropes across.
void TorturePost(Cell c) {
    c.Fill(2, 0, 2, 16, kWood);
    c.Fill(12, 0, 2, 16, kWood);
    c.Fill(2, 1, 12, 2, kWoodDark);
    c.Line(4, 6, 12, 6, kRope);
    c.Line(4, 12, 12, 12, kRope);
}

// The captive tied to the post, arms up.
void Captive(Cell c) {
    constexpr Color32 kSkin = Hex(0xd8a070);
    c.Disc(8.0f, 4.0f, 2.2f, kSkin);
    c.Fill(6, 6, 5, 5, Hex(0xe8e0d0));  // shirt
    c.Line(6, 6, 4, 3, kSkin);
    c.Line(10, 6, 12, 3, kSkin);
    c.Fill(6, 11, 2, 4, Hex(0x5a4a3a));
    c.Fill(9, 11, 2, 4, Hex(0x5a4a3a));
    c.Line(4, 8, 12, 8, kRope);
}

// A gold coin seen a little from the side.
void Coin(Cell c) {
    c.Disc(8.0f, 8.0f, 3.6f, Hex(0xb08010));
    c.Disc(7.6f, 7.6f, 2.8f, Hex(0xf0c030));
    c.VLine(7, 6, 9, Hex(0xfff0a0));
}

// A folded bundle of notes with a paper band.
void Cash(Cell c) {
    c.Fill(3, 6, 10, 5, Hex(0x3a8a3a));
    c.HLine(3, 12, 6, Hex(0x60c060));
    c.Fill(7, 6, 2, 5, Hex(0xe8e0c0));
    c.Dot(5, 8, Hex(0x205020));
    c.Dot(11, 8, Hex(0x205020));
}

constexpr Color32 kPeg = Hex(0xc8b890);

// Washing pegged to a line along the cell's top row.
void Shirt(Cell c) {
    c.Fill(4, 1, 8, 8, Hex(0xd04040));
    c.Fill(2, 1, 2, 4, Hex(0xd04040));
    c.Fill(12, 1, 2, 4, Hex(0xd04040));
    c.Fill(7, 1, 2, 2, Hex(0xf0f0f0));
    c.Dot(4, 0, kPeg);
    c.Dot(11, 0, kPeg);
}

void Trousers(Cell c) {
    c.Fill(4, 1, 8, 3, Hex(0x3050a0));
    c.Fill(4, 4, 3, 8, Hex(0x3050a0));
    c.Fill(9, 4, 3, 8, Hex(0x3050a0));
    c.HLine(4, 11, 1, Hex(0x203070));
    c.Dot(4, 0, kPeg);
    c.Dot(11, 0, kPeg);
}

void Sock(Cell c) {
    c.Fill(7, 1, 3, 7, Hex(0xe8e8e8));
    c.Fill(7, 8, 5, 3, Hex(0xe8e8e8));
    c.HLine(7, 9, 3, Hex(0xc03030));
    c.Dot(8, 0, kPeg);
}

void BedSheet(Cell c) {
    c.Fill(1, 1, 14, 11, Hex(0xf0ecd8));
    for (int x = 2; x < 15; x += 4) c.VLine(x, 1, 11, Hex(0xa0c0e0));
    c.Dot(1, 0, kPeg);
    c.Dot(14, 0, kPeg);
}

}  // namespace

Sheet MakeObjects() {
    Sheet s("objects", 8, 2);
    Lever(s.At(0, 0), false);
    Lever(s.At(1, 0), true);
    s.Name("switch", 0, 0, 2);
    HangingBody(s.At(2, 0), false);
    s.Name("burnt_body", 2, 0);
    HangingBody(s.At(3, 0), true);
    s.Name("burning_body", 3, 0);
    HangingSkull(s.At(4, 0), true);
    s.Name("burning_skull", 4, 0);
    HangingSkull(s.At(5, 0), false);
    s.Name("skull", 5, 0);
    TorturePost(s.At(6, 0));
    s.Name("torture_post", 6, 0);
    Captive(s.At(7, 0));
    s.Name("captive", 7, 0);
    // The second row: money, then washing.
    const struct {
        void (*paint)(Cell);
        const char* name;
    } second[] = {{Coin, "coin"},           {Cash, "cash"},
                  {Shirt, "washing_shirt"}, {Trousers, "washing_trousers"},
                  {Sock, "washing_sock"},   {BedSheet, "washing_sheet"}};
    for (int i = 0; i < 6; ++i) {
        second[i].paint(s.At(i, 1));
        s.Name(second[i].name, i, 1);
    }
    return s;
}

}  // namespace artgen
