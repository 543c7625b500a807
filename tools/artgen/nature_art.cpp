// The jungle's plants and animals and the city's pools: grass and vines (each
// a left end, a middle and a right end, intact, torn and cut down), a heap of
// skulls, a tree's trunk and its crown, the pools' fluids, a gull sitting and
// its eight wing beats, a bee and an acid bubble.
#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

// Blades of grass across a cell: `cut` shortens them (0 intact, 1 torn, 2 cut
// down); the ends thin out toward their open side.
void GrassCell(Cell c, int end, int cut, bool hanging, Color32 light, Color32 dark) {
    const int tall = cut == 0 ? 11 : cut == 1 ? 7 : 3;
    for (int x = 0; x < 16; ++x) {
        if ((end < 0 && x < 4 && x % 2 == 0) || (end > 0 && x > 11 && x % 2 == 1)) continue;
        const int h = tall - ((x * 5) % 4) - (end != 0 && (end < 0 ? x < 6 : x > 9) ? 3 : 0);
        if (h <= 0) continue;
        const Color32 col = x % 3 == 0 ? dark : light;
        for (int k = 0; k < h; ++k) {
            const int lean = (k * ((x % 2) ? 1 : -1)) / 5;
            const int px = std::clamp(x + lean, 0, 15);
            c.Dot(px, hanging ? k : 15 - k, col);
        }
    }
}

void SkullPile(Cell c) {
    const Color32 bone = Hex(0xe8e0c8), shade = Hex(0xa89f88), eye = Hex(0x2a2018);
    for (const auto& s : {std::pair{4.5f, 12.5f}, {11.0f, 12.5f}, {7.8f, 8.0f}}) {
        c.Disc(s.first, s.second, 3.2f, bone);
        c.Fill(static_cast<int>(s.first) - 1, static_cast<int>(s.second) + 2, 3, 2, shade);
        c.Dot(static_cast<int>(s.first) - 1, static_cast<int>(s.second), eye);
        c.Dot(static_cast<int>(s.first) + 1, static_cast<int>(s.second), eye);
    }
}

void Trunk(Cell c) {
    for (int y = 0; y < 48; ++y) {
        const int w = 4 + (48 - y) / 16;
        const int x0 = 8 - w / 2;
        c.Fill(x0, y, w, 1, (y / 4) % 2 ? Hex(0x6e4a2a) : Hex(0x5a3c22));
        c.Dot(x0, y, Hex(0x3e2816));
    }
}

void Crown(Cell c) {
    // Overlapping clumps of leaves, darker underneath.
    const float clumps[][3] = {{32, 22, 14}, {18, 24, 11}, {46, 24, 11}, {25, 14, 10},
                               {40, 13, 10}, {10, 28, 7},  {54, 28, 7},  {32, 8, 8}};
    for (const auto& k : clumps) c.Disc(k[0], k[1] + 2.0f, k[2], Hex(0x1f5a1a));
    for (const auto& k : clumps) c.Disc(k[0], k[1], k[2] - 1.5f, Hex(0x2f7e26));
    for (const auto& k : clumps) c.Disc(k[0] - 2.0f, k[1] - 3.0f, k[2] * 0.45f, Hex(0x48a33a));
}

// A fluid's cell: the surface at row 20, the fluid below to the cell's foot;
// the end cells round off toward their open side.
void PoolCell(Cell c, int end, Color32 body, Color32 top) {
    for (int x = 0; x < 16; ++x) {
        int surface = 20;
        if (end < 0) surface += std::max(0, 6 - x);
        if (end > 0) surface += std::max(0, x - 9);
        for (int y = surface; y < 32; ++y) c.Dot(x, y, y == surface ? top : body);
    }
}

void GullSitting(Cell c) {
    c.Disc(8, 10, 4, Hex(0xf2f2ee));
    c.Disc(11, 7, 2.2f, Hex(0xf2f2ee));
    c.Fill(4, 8, 5, 2, Hex(0x9aa0a8));
    c.Dot(12, 6, Hex(0x202020));
    c.Fill(13, 7, 2, 1, Hex(0xe8b020));
    c.Fill(7, 14, 1, 2, Hex(0xe8b020));
    c.Fill(9, 14, 1, 2, Hex(0xe8b020));
}

void GullFlying(Cell c, int beat) {
    const float a = std::sin(static_cast<float>(beat) / 8.0f * 6.2832f);
    c.Disc(8, 9, 3, Hex(0xf2f2ee));
    c.Disc(11, 8, 1.8f, Hex(0xf2f2ee));
    c.Fill(13, 8, 2, 1, Hex(0xe8b020));
    const int tip = static_cast<int>(std::lround(9.0f - 6.0f * a));
    c.Line(7, 9, 1, tip, Hex(0x9aa0a8));
    c.Line(8, 9, 3, tip + 1, Hex(0xd8dce0));
    c.Line(9, 9, 14, tip, Hex(0x9aa0a8));
}

}  // namespace

Sheet MakePlants() {
    Sheet s("plants", 10, 2, 16, 16);
    for (int cut = 0; cut < 3; ++cut)
        for (int end = -1; end <= 1; ++end) {
            GrassCell(s.At(3 * cut + end + 1, 0), end, cut, false, Hex(0x4aa83a), Hex(0x2e7a24));
            GrassCell(s.At(3 * cut + end + 1, 1), end, cut, true, Hex(0x3a8a30), Hex(0x24601c));
        }
    SkullPile(s.At(9, 0));
    s.Name("grass", 1, 0);
    s.Name("vines", 1, 1);
    s.Name("skull_pile", 9, 0);
    return s;
}

Sheet MakeJungleTrunk() {
    Sheet s("jungle_trunk", 1, 1, 16, 48);
    Trunk(s.At(0, 0));
    s.Name("jungle_trunk", 0, 0);
    return s;
}

Sheet MakeJungleCrown() {
    Sheet s("jungle_crown", 1, 1, 64, 40);
    Crown(s.At(0, 0));
    s.Name("jungle_crown", 0, 0);
    return s;
}

Sheet MakePools() {
    Sheet s("pools", 3, 4, 16, 32);
    const Color32 fluids[][2] = {{Hex(0x8a0e0e), Hex(0xc42a22)},
                                 {Hex(0x5a5226), Hex(0x857a3a)},
                                 {Hex(0x3aa010), Hex(0x8ef04a)},
                                 {Hex(0x141210), Hex(0x3a3430)}};
    for (int f = 0; f < 4; ++f)
        for (int end = -1; end <= 1; ++end)
            PoolCell(s.At(end + 1, f), end, fluids[f][0], fluids[f][1]);
    s.Name("pool_blood", 1, 0);
    s.Name("pool_sewage", 1, 1);
    s.Name("pool_acid", 1, 2);
    s.Name("pool_oil", 1, 3);
    return s;
}

Sheet MakeWildlife() {
    Sheet s("wildlife", 10, 2, 16, 16);
    GullSitting(s.At(0, 0));
    for (int i = 0; i < 8; ++i) GullFlying(s.At(i, 1), i);
    Cell bee = s.At(8, 0);
    bee.Disc(8, 8, 3, Hex(0xf0c020));
    bee.Fill(6, 7, 5, 1, Hex(0x201810));
    bee.Fill(6, 9, 5, 1, Hex(0x201810));
    Cell bubble = s.At(9, 0);
    bubble.Ring(8, 8, 4, 5.5f, Hex(0x9ef860));
    bubble.Dot(6, 6, Hex(0xffffff));
    s.Name("gull", 0, 0);
    s.Name("bee", 8, 0);
    s.Name("bubble", 9, 0);
    return s;
}

}  // namespace artgen
