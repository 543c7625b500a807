// The hell's altar: a stone table with a blood bowl, 32 pictures in two rows of
// 16 (the first at rest, then the altar rising and glowing, the last four its
// swing once it has fired), and its skull filling with blood in 14 steps, with
// the drip that runs into it.
#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

// The altar at step f of 0 .. 31: it rises by up to 4 pixels over the first 27
// steps and its runes glow brighter; the last four swing the glow.
void AltarCell(Cell c, int f) {
    const int lift = std::min(f, 27) * 4 / 27;
    const float glow = f < 28 ? static_cast<float>(std::min(f, 27)) / 27.0f
                              : 0.7f + 0.1f * static_cast<float>(f - 28);
    const int top = 14 - lift;
    // The plinth and the table top.
    c.Fill(6, top + 6, 20, 32 - (top + 6), Hex(0x3a2a2a));
    c.Fill(3, top, 26, 6, Hex(0x5a4040));
    c.HLine(3, 28, top, Hex(0x7a5a5a));
    c.HLine(6, 25, 31, Hex(0x1a1010));
    // The bowl of blood on top.
    c.Fill(10, top - 2, 12, 2, Hex(0x6a1010));
    // The runes down the plinth.
    const auto red = static_cast<std::uint8_t>(60 + 195 * glow);
    const Color32 rune{red, static_cast<std::uint8_t>(20 + 40 * glow), 10, 255};
    for (int i = 0; i < 3; ++i) {
        c.VLine(10 + 6 * i, top + 9, top + 14, rune);
        c.Dot(9 + 6 * i, top + 11, rune);
        c.Dot(11 + 6 * i, top + 12, rune);
    }
}

// The skull over the bowl, its eyes filled with blood to step f of 0 .. 13.
void SkullCell(Cell c, int f) {
    c.Disc(15.5f, 5.5f, 4.5f, Hex(0xe0d8c8));
    c.Fill(13, 9, 6, 2, Hex(0xd0c8b8));
    const int fill = f * 4 / 13;
    for (int eye : {13, 18}) {
        c.Fill(eye - 1, 4, 2, 3, Hex(0x201010));
        if (fill > 0) c.Fill(eye - 1, 7 - std::min(fill, 3), 2, std::min(fill, 3), Hex(0xc01010));
    }
    if (f == 13) c.Ring(15.5f, 5.5f, 4.5f, 5.5f, Hex(0xff3020));
}

// A thin run of blood down into the bowl.
void DripCell(Cell c) {
    c.VLine(16, 0, 10, Hex(0xa01010));
    c.Disc(16.0f, 11.0f, 1.2f, Hex(0xc01818));
}

}  // namespace

Sheet MakeAltar() {
    Sheet s("altar", 16, 2, 32, 32);
    for (int f = 0; f < 32; ++f) AltarCell(s.At(f % 16, f / 16), f);
    s.Name("altar", 0, 0, 16);
    s.Name("altar_risen", 0, 1, 16);
    return s;
}

Sheet MakeAltarSkull() {
    Sheet s("altar_skull", 15, 1, 32, 32);
    for (int f = 0; f < 14; ++f) SkullCell(s.At(f, 0), f);
    DripCell(s.At(14, 0));
    s.Name("skull", 0, 0, 14);
    s.Name("drip", 14, 0);
    return s;
}

}  // namespace artgen
