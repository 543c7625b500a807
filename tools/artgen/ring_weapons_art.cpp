// The thrown weapons of the roster's throwers and the posts that throw them in
// the roster level: the chakram, a bright steel ring with a dark grip, in six
// blood stages left to right (the game steps one cell right per red-blooded
// cut); the boomerang, a bent wooden blade with painted tips; and the two
// throwing posts, a wooden stake with a ring or a bent blade hung on it.
#include <cmath>
#include <cstdint>

#include "art.hpp"

namespace artgen {

namespace {

void Chakram(Cell c, int blood) {
    c.Ring(7.5f, 7.5f, 4.5f, 7.0f, Hex(0xd8dde4));
    c.Ring(7.5f, 7.5f, 6.2f, 7.0f, Hex(0xffffff));
    c.Ring(7.5f, 7.5f, 4.5f, 5.2f, Hex(0x6a7280));
    // The grip across the middle.
    c.Fill(6, 3, 4, 2, Hex(0x4a3020));
    c.Fill(6, 11, 4, 2, Hex(0x4a3020));
    // Blood creeps round the edge, a little more each stage.
    for (int i = 0; i < blood * 6; ++i) {
        const float a = 0.35f * static_cast<float>(i) + 0.4f;
        const int x = static_cast<int>(std::lround(7.5f + 6.3f * std::cos(a)));
        const int y = static_cast<int>(std::lround(7.5f + 6.3f * std::sin(a)));
        c.Dot(x, y, Hex(i % 3 == 0 ? 0x7a0a0a : 0xb81818));
    }
}

void Boomerang(Cell c) {
    // Two arms meeting at the elbow, top left.
    c.Line(2, 3, 13, 5, Hex(0x8a5a2a));
    c.Line(2, 4, 13, 6, Hex(0xa8703a));
    c.Line(2, 3, 4, 14, Hex(0x8a5a2a));
    c.Line(3, 3, 5, 14, Hex(0xa8703a));
    c.Dot(13, 5, Hex(0xe8d040));
    c.Dot(13, 6, Hex(0xe8d040));
    c.Dot(4, 14, Hex(0xe8d040));
    c.Dot(5, 14, Hex(0xe8d040));
}

void Stake(Cell c) {
    c.Fill(7, 2, 2, 14, Hex(0x6b4a2a));
    c.VLine(7, 2, 15, Hex(0x8a6238));
    c.Fill(5, 14, 6, 2, Hex(0x4a3420));
}

}  // namespace

Sheet MakeRingWeapons() {
    Sheet s("ring_weapons", 9, 1);
    for (int b = 0; b < 6; ++b) Chakram(s.At(b, 0), b);
    Boomerang(s.At(6, 0));
    Stake(s.At(7, 0));
    Chakram(s.At(7, 0), 0);
    Stake(s.At(8, 0));
    Boomerang(s.At(8, 0));
    s.Name("chakram", 0, 0, 6);
    s.Name("boomerang", 6, 0);
    s.Name("chakram_post", 7, 0);
    s.Name("boomerang_post", 8, 0);
    return s;
}

}  // namespace artgen
