// The thrown blades, the fire shots, the flare and the arrow: one 32 x 16 cell
// each. The sword is drawn with its point on the left (the end it sticks in
// by); the others level with the point on the right, as the bullets are.

#include "art.hpp"

namespace artgen {

namespace {

// A broad steel blade, a brass guard and a leather grip.
void Sword(Cell c) {
    c.Fill(4, 7, 17, 3, Hex(0xc8d0d8));
    c.HLine(5, 20, 9, Hex(0xf0f4ff));
    c.Line(1, 8, 4, 7, Hex(0xc8d0d8));
    c.Line(1, 8, 4, 9, Hex(0xe0e8f0));
    c.Fill(21, 4, 2, 9, Hex(0xc09030));
    c.Fill(23, 7, 6, 3, Hex(0x5a3418));
    c.Disc(29.5f, 8.0f, 1.6f, Hex(0xd8a840));
}

// A long dark jungle blade with a bright edge and a wooden handle.
void Machete(Cell c) {
    c.Fill(10, 6, 16, 4, Hex(0x6a7078));
    c.HLine(10, 27, 6, Hex(0xe8eef4));
    c.Fill(26, 7, 2, 3, Hex(0x8a9098));
    c.Fill(2, 7, 8, 3, Hex(0x7a4a20));
    c.Dot(4, 8, Hex(0xc09050));
    c.Dot(7, 8, Hex(0xc09050));
}

// A slim throwing knife with a red-wrapped grip.
void FallingKnife(Cell c) {
    c.Fill(14, 7, 12, 2, Hex(0xd0d8e0));
    c.Line(26, 7, 28, 8, Hex(0xf0f8ff));
    c.Fill(12, 5, 2, 6, Hex(0x505860));
    c.Fill(6, 7, 6, 2, Hex(0xa02020));
}

// A long ash shaft with a leaf-shaped iron head.
void Spear(Cell c) {
    c.Fill(0, 7, 24, 2, Hex(0x8a6a3a));
    c.Disc(27.0f, 7.5f, 2.6f, Hex(0x7a8088));
    c.Line(27, 6, 31, 8, Hex(0xc0c8d0));
    c.Line(27, 9, 31, 8, Hex(0xa0a8b0));
    c.Fill(22, 6, 2, 4, Hex(0x3a2a1a));
}

// A tongue of flame: yellow heart, orange body, red edge.
void Flame(Cell c) {
    c.Disc(20.0f, 8.0f, 6.0f, Hex(0xd02010, 200));
    c.Disc(21.0f, 8.0f, 4.5f, Hex(0xff7a10));
    c.Disc(22.0f, 8.0f, 2.5f, Hex(0xffe060));
    c.Fill(8, 7, 10, 2, Hex(0xff5010, 140));
}

// A hot pellet of a fire shotgun with a short orange streak.
void FlamePellet(Cell c) {
    c.Disc(22.0f, 8.0f, 2.6f, Hex(0xffa020));
    c.Disc(22.5f, 8.0f, 1.3f, Hex(0xfff0a0));
    c.Fill(12, 7, 8, 2, Hex(0xff6010, 150));
}

// A red flare stick with a white-hot burning end.
void Flare(Cell c) {
    c.Fill(12, 6, 10, 4, Hex(0xd02828));
    c.HLine(12, 21, 9, Hex(0xff6060));
    c.Disc(23.5f, 8.0f, 2.5f, Hex(0xfff8e0));
    c.Ring(23.5f, 8.0f, 2.5f, 4.0f, Hex(0xff9030, 160));
}

// A wooden arrow: grey point, brown shaft, white fletching.
void Arrow(Cell c) {
    c.Fill(6, 8, 20, 1, Hex(0x9a7040));
    c.Line(26, 6, 30, 8, Hex(0xb0b8c0));
    c.Line(26, 10, 30, 8, Hex(0x909aa0));
    c.Fill(2, 6, 5, 2, Hex(0xf0f0f0));
    c.Fill(2, 9, 5, 2, Hex(0xe0e0e0));
}

}  // namespace

Sheet MakeThrownWeapons() {
    const struct {
        const char* name;
        void (*draw)(Cell);
    } cells[] = {{"sword", Sword}, {"machete", Machete}, {"falling_knife", FallingKnife},
                 {"spear", Spear}, {"flame", Flame},     {"flame_pellet", FlamePellet},
                 {"flare", Flare}, {"arrow", Arrow}};
    Sheet s("thrown_weapons", static_cast<int>(std::size(cells)), 1, 32, 16);
    int i = 0;
    for (const auto& cell : cells) {
        cell.draw(s.At(i, 0));
        s.Name(cell.name, i, 0);
        ++i;
    }
    return s;
}

}  // namespace artgen
