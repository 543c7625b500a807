// Terrain blocks: each kind has its own palette and outline so a player tells
// earth from brick from steel at a glance.
#include <algorithm>

#include "art.hpp"
#include "engine/math/seeded_stream.hpp"

namespace artgen {

namespace {

void Earth(Cell c) {
    engine::SeededStream rng(101);
    c.Fill(0, 0, 16, 16, Hex(0x7a4a22));
    for (int i = 0; i < 22; ++i) c.Dot(rng.Next(16), 4 + rng.Next(12), Hex(0x5c3515));
    for (int i = 0; i < 5; ++i) c.Dot(rng.Next(16), 6 + rng.Next(10), Hex(0x9a6a3e));
    // Grass top: a bright edge, a green band and blades hanging into the soil.
    c.Fill(0, 0, 16, 4, Hex(kGrassGreen));
    c.HLine(0, 15, 0, Hex(0x8ee05e));
    for (int x = 0; x < 16; x += 3) c.Dot(x, 4, Hex(0x3d8a2c));
    for (int x = 1; x < 16; x += 5) c.Dot(x, 5, Hex(0x3d8a2c));
}

void Brick(Cell c) {
    c.Fill(0, 0, 16, 16, Hex(0xb8a894));  // mortar
    for (int row = 0; row < 4; ++row) {
        int y = row * 4;
        int shift = (row % 2) ? 4 : 0;
        for (int x = -shift; x < 16; x += 8) {
            c.Fill(x + 1, y + 1, 7, 3, Hex(0xb5402a));
            c.HLine(x + 1, x + 7, y + 3, Hex(0x7e2616));
            c.Dot(x + 1, y + 1, Hex(0xd86a4e));
        }
    }
}

void Steel(Cell c) {
    c.Fill(0, 0, 16, 16, Hex(0x8a96a6));
    c.HLine(0, 15, 0, Hex(0xd4dde8));
    c.VLine(0, 0, 15, Hex(0xd4dde8));
    c.HLine(0, 15, 15, Hex(0x3e4856));
    c.VLine(15, 0, 15, Hex(0x3e4856));
    for (int i = 3; i < 13; i += 4) c.Line(i, 12, i + 3, 3, Hex(0x9fabba));
    for (int x : {2, 13})
        for (int y : {2, 13}) {
            c.Dot(x, y, Hex(0xf0f4f8));
            c.Dot(x + 1, y + 1, Hex(0x4d5866));
        }
}

void Ladder(Cell c) {
    for (int x : {2, 12}) {
        c.Fill(x, 0, 2, 16, Hex(0xa0703a));
        c.VLine(x, 0, 15, Hex(0xc8904a));
    }
    for (int y : {2, 7, 12}) {
        c.Fill(4, y, 8, 2, Hex(0xc8904a));
        c.HLine(4, 11, y + 1, Hex(0x7a5228));
    }
}

void Bridge(Cell c) {
    // Planks along the top of the cell, where feet meet them, bound to a rope
    // below; a bridge hangs between its ends and stands on no posts.
    for (int x = 0; x < 16; x += 4) {
        c.Fill(x, 0, 3, 4, Hex(0x9c6b35));
        c.HLine(x, x + 2, 0, Hex(0xc08a4a));
        c.HLine(x, x + 2, 3, Hex(0x6a4620));
    }
    c.HLine(0, 15, 5, Hex(0xd8c8a0));
    for (int x = 1; x < 16; x += 4) c.VLine(x, 4, 5, Hex(0xd8c8a0));
}

void Crate(Cell c) {
    c.Fill(0, 0, 16, 16, Hex(0xd0a25c));
    c.Fill(0, 0, 16, 2, Hex(0x7a5a2a));
    c.Fill(0, 14, 16, 2, Hex(0x7a5a2a));
    c.Fill(0, 0, 2, 16, Hex(0x7a5a2a));
    c.Fill(14, 0, 2, 16, Hex(0x7a5a2a));
    c.Line(2, 2, 13, 13, Hex(0x8a6632));
    c.Line(2, 3, 12, 13, Hex(0x8a6632));
    c.Line(13, 2, 2, 13, Hex(0x8a6632));
    for (int x : {1, 14})
        for (int y : {1, 14}) c.Dot(x, y, Hex(0x303030));
}

void Barrel(Cell c) {
    // A round-shouldered red drum with a yellow hazard band.
    c.Fill(3, 1, 10, 15, Hex(0xc8281e));
    c.Fill(2, 3, 12, 11, Hex(0xc8281e));
    c.VLine(4, 2, 14, Hex(0xe8584a));
    c.VLine(12, 2, 14, Hex(0x8a1810));
    c.Fill(3, 0, 10, 2, Hex(0x9a9aa0));
    c.Fill(2, 6, 12, 4, Hex(0xf2c01e));
    for (int x = 3; x < 14; x += 3) c.Line(x, 9, x + 2, 6, Hex(0x202020));
    c.HLine(3, 12, 15, Hex(0x6a1008));
}

void Cage(Cell c) {
    c.Fill(0, 0, 16, 2, Hex(0x3a3a44));
    c.Fill(0, 14, 16, 2, Hex(0x3a3a44));
    c.HLine(0, 15, 0, Hex(0x8888a0));
    for (int x = 0; x < 16; x += 3) {
        c.VLine(x, 2, 13, Hex(0x4a4a58));
        c.Dot(x, 3, Hex(0x9898b0));
    }
    c.Fill(7, 7, 3, 3, Hex(0xe0c020));  // padlock
    c.Dot(8, 8, Hex(0x303030));
}

// A checkpoint: a pole standing on a small foot, with a pennant at the top.
void Flag(Cell c) {
    c.Fill(2, 14, 6, 2, Hex(0x5a5a62));  // foot
    c.Fill(4, 1, 2, 13, Hex(0xd8d8d0));  // pole
    c.VLine(5, 1, 13, Hex(0x8a8a84));
    c.Fill(4, 0, 2, 1, Hex(0xf2c01e));  // knob
    for (int y = 1; y < 8; ++y) {
        const int reach = y <= 4 ? 6 + 2 * y : 6 + 2 * (8 - y);
        c.HLine(6, std::min(15, reach), y, Hex(0xe04020));
    }
    c.HLine(6, 11, 4, Hex(0xf07848));
}

}  // namespace

Sheet MakeTerrain() {
    Sheet s("terrain", 9, 1);
    const struct {
        const char* name;
        void (*draw)(Cell);
    } kinds[] = {{"earth", Earth},   {"brick", Brick},   {"steel", Steel},
                 {"ladder", Ladder}, {"bridge", Bridge}, {"crate", Crate},
                 {"barrel", Barrel}, {"cage", Cage},     {"flag", Flag}};
    int column = 0;
    for (auto& k : kinds) {
        k.draw(s.At(column, 0));
        s.Name(k.name, column, 0);
        ++column;
    }
    return s;
}

}  // namespace artgen
