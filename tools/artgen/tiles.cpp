// The "tiles" sheet: the pieces earth and brick blocks are drawn with, chosen
// from their neighbours so that a level reads as shaped ground. Each cell is
// 24 x 24 pixels: the block's 16 x 16 square in the middle and a margin of 4 on
// every side, into which edges, grass and rims reach past the block.
//
// Three families follow the neighbour table of the tile chooser, one cell per
// set: "earth_back_<set>" (the hole left by broken earth: dark soil with a rim
// on each side that was open at load and a notch at each open diagonal),
// "brick_<set>" (the brick face, bevelled where its sides are exposed) and
// "brick_back_<set>" (broken brick). The earth face is made of the "earth_*"
// pieces: the soil of the centre, the grass on an open top, and the rims of the
// open sides. The commonest pieces of a hole (its wall, and the wall along one
// rim) have more looks ("earth_back_<set>_1" and on: other specks, pebbles, a
// crack, a torn root), so that a crater reads as broken earth, not as a grid
// of one tile.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "art.hpp"
#include "engine/math/seeded_stream.hpp"

namespace artgen {

namespace {

constexpr int kM = 4;                  // margin around the block's square
constexpr int kEarthBackVariants = 3;  // the other looks of a varied piece of a hole

// Which sides of a tile are exposed (drawn with a rim) and which diagonals are
// open (drawn with a notch).
struct Exposure {
    const char* set;
    bool T, L, B, R;
    bool nTL, nTR, nBL, nBR;
};

// clang-format off
const Exposure kSets[] = {
    {"solidShallows", 0, 0, 0, 0, 0, 0, 0, 0},
    {"solidDecorations", 0, 0, 0, 0, 0, 0, 0, 0},
    {"topEdges", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bottomEdges", 0, 0, 1, 0, 0, 0, 0, 0},
    {"leftEdges", 0, 1, 0, 0, 0, 0, 0, 0},
    {"rightEdges", 0, 0, 0, 1, 0, 0, 0, 0},
    {"topLeftCorner", 1, 1, 0, 0, 0, 0, 0, 0},
    {"topRightCorner", 1, 0, 0, 1, 0, 0, 0, 0},
    {"bottomLeftCorner", 0, 1, 1, 0, 0, 0, 0, 0},
    {"bottomRightCorner", 0, 0, 1, 1, 0, 0, 0, 0},
    {"topLeftInnerCorner", 0, 0, 0, 0, 1, 0, 0, 0},
    {"topRightInnerCorner", 0, 0, 0, 0, 0, 1, 0, 0},
    {"bottomLeftInnerCorner", 0, 0, 0, 0, 0, 0, 1, 0},
    {"bottomRightInnerCorner", 0, 0, 0, 0, 0, 0, 0, 1},
    {"topBottomEdges", 1, 0, 1, 0, 0, 0, 0, 0},
    {"leftRightEdges", 0, 1, 0, 1, 0, 0, 0, 0},
    {"topBottomLeftEdges", 1, 1, 1, 0, 0, 0, 0, 0},
    {"topBottomRightEdges", 1, 0, 1, 1, 0, 0, 0, 0},
    {"topLeftRightEdges", 1, 1, 0, 1, 0, 0, 0, 0},
    {"bottomLeftRightEdges", 0, 1, 1, 1, 0, 0, 0, 0},
    {"allAloneEdges", 1, 1, 1, 1, 0, 0, 0, 0},
    {"topLeftCornerSingle", 1, 1, 0, 0, 0, 0, 0, 1},
    {"topRightCornerSingle", 1, 0, 0, 1, 0, 0, 1, 0},
    {"bottomLeftCornerSingle", 0, 1, 1, 0, 0, 1, 0, 0},
    {"bottomRightCornerSingle", 0, 0, 1, 1, 1, 0, 0, 0},
    {"tJunctionTop", 1, 0, 0, 0, 0, 0, 1, 1},
    {"tJunctionLeft", 0, 1, 0, 0, 0, 1, 0, 1},
    {"tJunctionRight", 0, 0, 0, 1, 1, 0, 1, 0},
    {"tJunctionBottom", 0, 0, 1, 0, 1, 1, 0, 0},
    {"tJunctionSolidTop", 0, 0, 0, 0, 0, 0, 1, 1},
    {"tJunctionSolidBottom", 0, 0, 0, 0, 1, 1, 0, 0},
    {"tJunctionSolidLeft", 0, 0, 0, 0, 0, 1, 0, 1},
    {"tJunctionSolidRight", 0, 0, 0, 0, 1, 0, 1, 0},
    {"lIntersectionLeft_TopLeft", 1, 0, 0, 0, 0, 0, 1, 0},
    {"lIntersectionLeft_BottomLeft", 0, 0, 1, 0, 1, 0, 0, 0},
    {"lIntersectionTop_TopLeft", 0, 1, 0, 0, 0, 1, 0, 0},
    {"lIntersectionTop_TopRight", 0, 0, 0, 1, 1, 0, 0, 0},
    {"lIntersectionBottom_BottomLeft", 0, 1, 0, 0, 0, 0, 0, 1},
    {"lIntersectionBottom_BottomRight", 0, 0, 0, 1, 0, 0, 1, 0},
    {"lIntersectionRight_TopRight", 1, 0, 0, 0, 0, 0, 0, 1},
    {"lIntersectionRight_BottomRight", 0, 0, 1, 0, 0, 1, 0, 0},
    {"FourWayJunction", 0, 0, 0, 0, 1, 1, 1, 1},
};
// clang-format on

struct Colours {
    std::uint32_t base, speck, speck2, rim, rimDark;
};

// The block's square inside a cell.
void Square(Cell c, std::uint32_t colour) {
    c.Fill(kM, kM, 16, 16, Hex(colour));
}

void Specks(Cell c, std::uint32_t seed, int count, std::uint32_t colour) {
    engine::SeededStream rng(static_cast<int>(seed));
    for (int i = 0; i < count; ++i) c.Dot(kM + rng.Next(16), kM + rng.Next(16), Hex(colour));
}

// A rim along the exposed sides and the open corners of a hole or a face.
void Rims(Cell c, const Exposure& e, const Colours& k) {
    const int a = kM, z = kM + 15;
    if (e.T) {
        c.HLine(a, z, a, Hex(k.rim));
        c.HLine(a, z, a + 1, Hex(k.rimDark));
    }
    if (e.B) {
        c.HLine(a, z, z, Hex(k.rim));
        c.HLine(a, z, z - 1, Hex(k.rimDark));
    }
    if (e.L) {
        c.VLine(a, a, z, Hex(k.rim));
        c.VLine(a + 1, a, z, Hex(k.rimDark));
    }
    if (e.R) {
        c.VLine(z, a, z, Hex(k.rim));
        c.VLine(z - 1, a, z, Hex(k.rimDark));
    }
    auto notch = [&](int x, int y, int dx, int dy) {
        c.Dot(x, y, Hex(k.rim));
        c.Dot(x + dx, y, Hex(k.rim));
        c.Dot(x, y + dy, Hex(k.rim));
        c.Dot(x + dx, y + dy, Hex(k.rimDark));
    };
    if (e.nTL) notch(a, a, 1, 1);
    if (e.nTR) notch(z, a, -1, 1);
    if (e.nBL) notch(a, z, 1, -1);
    if (e.nBR) notch(z, z, -1, -1);
    // Round the corners where two exposed sides meet.
    if (e.T && e.L) c.Dot(a, a, Hex(0, 0));
    if (e.T && e.R) c.Dot(z, a, Hex(0, 0));
    if (e.B && e.L) c.Dot(a, z, Hex(0, 0));
    if (e.B && e.R) c.Dot(z, z, Hex(0, 0));
}

void EarthBack(Cell c, const Exposure& e, std::uint32_t seed) {
    const Colours k{0x3b2413, 0x2a190c, 0x523319, 0x7a5230, 0x1c1008};
    Square(c, k.base);
    Specks(c, seed, 14, k.speck);
    Specks(c, seed + 7, 5, k.speck2);
    if (std::string(e.set) == "solidDecorations") {
        c.Fill(kM + 6, kM + 7, 4, 3, Hex(0x8a8070));  // a stone in the wall
        c.HLine(kM + 6, kM + 9, kM + 7, Hex(0xb0a898));
    }
    Rims(c, e, k);
}

// The sets of a hole that have more looks than one.
const char* const kVariedSets[] = {"solidShallows", "topEdges", "bottomEdges", "leftEdges",
                                   "rightEdges"};

// Another look of a hole's piece, `variant` from 1.
void EarthBackVariant(Cell c, const Exposure& e, int variant, std::uint32_t seed) {
    const Colours k{0x3b2413, 0x2a190c, 0x523319, 0x7a5230, 0x1c1008};
    Square(c, k.base);
    Specks(c, seed, 10 + 3 * variant, k.speck);
    Specks(c, seed + 7, 3 + variant, k.speck2);
    switch (variant) {
        case 1:  // pebbles
            c.Fill(kM + 3, kM + 10, 2, 2, Hex(0x6a5a48));
            c.Dot(kM + 3, kM + 10, Hex(0x8a7a66));
            c.Fill(kM + 11, kM + 4, 2, 1, Hex(0x6a5a48));
            c.Dot(kM + 8, kM + 13, Hex(0x6a5a48));
            break;
        case 2:  // a crack
            c.Line(kM + 2, kM + 3, kM + 7, kM + 8, Hex(k.rimDark));
            c.Line(kM + 7, kM + 8, kM + 6, kM + 13, Hex(k.rimDark));
            c.Dot(kM + 8, kM + 8, Hex(k.speck2));
            break;
        default:  // a torn root
            c.Line(kM + 9, kM + 2, kM + 12, kM + 6, Hex(0x5a3416));
            c.Line(kM + 12, kM + 6, kM + 11, kM + 10, Hex(0x5a3416));
            c.Dot(kM + 13, kM + 7, Hex(0x5a3416));
            break;
    }
    Rims(c, e, k);
}

void Bricks(Cell c, std::uint32_t mortar, std::uint32_t brick, std::uint32_t shade,
            std::uint32_t light) {
    Square(c, mortar);
    for (int row = 0; row < 4; ++row) {
        const int y = kM + row * 4;
        const int shift = (row % 2) ? 4 : 0;
        for (int x = -shift; x < 16; x += 8) {
            for (int px = std::max(0, x + 1); px < std::min(16, x + 8); ++px)
                for (int py = 1; py < 4; ++py) c.Dot(kM + px, y + py, Hex(brick));
            for (int px = std::max(0, x + 1); px < std::min(16, x + 8); ++px)
                c.Dot(kM + px, y + 3, Hex(shade));
            if (x + 1 >= 0) c.Dot(kM + x + 1, y + 1, Hex(light));
        }
    }
}

// A crack across a brick: the decorated solid piece.
void Crack(Cell c, const Exposure& e, std::uint32_t colour) {
    if (std::string(e.set) != "solidDecorations") return;
    c.Line(kM + 5, kM + 5, kM + 9, kM + 11, Hex(colour));
    c.Dot(kM + 10, kM + 11, Hex(colour));
}

void BrickFace(Cell c, const Exposure& e, std::uint32_t) {
    Bricks(c, 0xb8a894, 0xb5402a, 0x7e2616, 0xd86a4e);
    Crack(c, e, 0x3a0c06);
    Rims(c, e, {0, 0, 0, 0xe8d8c4, 0x5a1a0e});
}

void BrickBack(Cell c, const Exposure& e, std::uint32_t) {
    Bricks(c, 0x4a4038, 0x5a2418, 0x3a140c, 0x6a3424);
    Crack(c, e, 0x100804);
    Rims(c, e, {0, 0, 0, 0x8a7060, 0x201008});
}

// ---- the earth face ----

const std::uint32_t kSoil = 0x7a4a22, kSoilDark = 0x5c3515, kSoilLight = 0x9a6a3e;

void EarthDeep(Cell c, std::uint32_t seed) {
    Square(c, kSoil);
    Specks(c, seed, 20, kSoilDark);
    Specks(c, seed + 3, 5, kSoilLight);
}

void EarthShallow(Cell c, std::uint32_t seed) {
    EarthDeep(c, seed);
    // A few short roots under the grass.
    c.VLine(kM + 2, kM + 4, kM + 5, Hex(0x5a3416));
    c.VLine(kM + 9, kM + 4, kM + 6, Hex(0x5a3416));
    c.Dot(kM + 13, kM + 4, Hex(0x5a3416));
}

void EarthDeepDecoration(Cell c, std::uint32_t seed) {
    EarthDeep(c, seed);
    c.Fill(kM + 5, kM + 8, 6, 2, Hex(0xe8e0cc));  // a buried bone
    c.Dot(kM + 4, kM + 7, Hex(0xe8e0cc));
    c.Dot(kM + 11, kM + 10, Hex(0xe8e0cc));
}

void GrassTop(Cell c, int variant) {
    const int top = kM - 2;
    c.Fill(kM, top, 16, 6, Hex(kGrassGreen));
    c.HLine(kM, kM + 15, top, Hex(0x8ee05e));
    for (int x = variant; x < 16; x += 3) c.Dot(kM + x, top + 6, Hex(0x3d8a2c));
    for (int x = 1 + variant; x < 16; x += 5) c.Dot(kM + x, top + 7, Hex(0x3d8a2c));
    for (int x = 2 - variant; x < 16; x += 4) c.Dot(kM + x, top - 1, Hex(0x6ec84a));
}

void GrassSide(Cell c, bool left) {
    const int x0 = left ? kM - 2 : kM + 16;
    c.Fill(x0, kM - 1, 2, 5, Hex(kGrassGreen));
    c.Dot(x0 + (left ? 1 : 0), kM + 4, Hex(0x3d8a2c));
    c.Dot(x0 + (left ? 0 : 1), kM - 2, Hex(0x8ee05e));
}

void SoilRim(Cell c, char side) {
    const std::uint32_t rim = 0x4a2a10, bump = 0x6a3d1a;
    for (int i = 0; i < 16; ++i) {
        const int out = (i % 5 == 1 || i % 7 == 3) ? 2 : 1;
        switch (side) {
            case 'T':
                c.VLine(kM + i, kM - out, kM, Hex(i % 2 ? rim : bump));
                break;
            case 'B':
                c.VLine(kM + i, kM + 15, kM + 15 + out, Hex(i % 2 ? rim : bump));
                break;
            case 'L':
                c.HLine(kM - out, kM, kM + i, Hex(i % 2 ? rim : bump));
                break;
            default:
                c.HLine(kM + 15, kM + 15 + out, kM + i, Hex(i % 2 ? rim : bump));
                break;
        }
    }
}

void TopDecoration(Cell c, int variant) {
    // Tufts and a flower standing on the grass.
    const int base = kM - 3;
    for (int x = 2 + variant; x < 16; x += 5) {
        c.VLine(kM + x, base - 2, base, Hex(0x4caf3a));
        c.Dot(kM + x + 1, base - 1, Hex(0x3d8a2c));
    }
    if (variant == 0) {
        c.VLine(kM + 9, base - 3, base, Hex(0x3d8a2c));
        c.Dot(kM + 9, base - 4, Hex(0xf2d02e));
    }
}

void BottomDecoration(Cell c) {
    for (int x = 3; x < 16; x += 6) c.VLine(kM + x, kM + 16, kM + 18 + (x % 3), Hex(0x4a2a10));
}

}  // namespace

Sheet MakeTiles() {
    const int families = 3;
    const int perFamily = static_cast<int>(std::size(kSets));
    const int columns = 16;
    const int earthPieces = 14 + kEarthBackVariants * static_cast<int>(std::size(kVariedSets));
    const int cells = families * perFamily + earthPieces;
    Sheet s("tiles", columns, (cells + columns - 1) / columns, 24, 24);
    int n = 0;
    auto next = [&](const std::string& name, auto draw) {
        Cell c = s.At(n % columns, n / columns);
        draw(c);
        s.Name(name, n % columns, n / columns);
        ++n;
    };
    std::uint32_t seed = 300;
    for (const Exposure& e : kSets) {
        next(std::string("earth_back_") + e.set, [&](Cell c) { EarthBack(c, e, ++seed); });
        next(std::string("brick_") + e.set, [&](Cell c) { BrickFace(c, e, seed); });
        next(std::string("brick_back_") + e.set, [&](Cell c) { BrickBack(c, e, seed); });
    }
    next("earth_deep_0", [](Cell c) { EarthDeep(c, 11); });
    next("earth_deep_1", [](Cell c) { EarthDeep(c, 23); });
    next("earth_shallow_0", [](Cell c) { EarthShallow(c, 37); });
    next("earth_deep_decoration", [](Cell c) { EarthDeepDecoration(c, 41); });
    next("earth_grass_0", [](Cell c) { GrassTop(c, 0); });
    next("earth_grass_1", [](Cell c) { GrassTop(c, 1); });
    next("earth_grass_left", [](Cell c) { GrassSide(c, true); });
    next("earth_grass_right", [](Cell c) { GrassSide(c, false); });
    next("earth_rim_top", [](Cell c) { SoilRim(c, 'T'); });
    next("earth_rim_bottom", [](Cell c) { SoilRim(c, 'B'); });
    next("earth_rim_left", [](Cell c) { SoilRim(c, 'L'); });
    next("earth_rim_right", [](Cell c) { SoilRim(c, 'R'); });
    next("earth_tufts_0", [](Cell c) { TopDecoration(c, 0); });
    next("earth_roots", [](Cell c) { BottomDecoration(c); });
    for (const Exposure& e : kSets)
        for (const char* varied : kVariedSets)
            if (std::string(e.set) == varied)
                for (int v = 1; v <= kEarthBackVariants; ++v)
                    next(std::string("earth_back_") + e.set + "_" + std::to_string(v),
                         [&](Cell c) { EarthBackVariant(c, e, v, 500 + 31 * v + ++seed); });
    return s;
}

}  // namespace artgen
