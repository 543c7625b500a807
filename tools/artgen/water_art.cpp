// Water: the four parts of a water cell side by side in one row (pouring
// water, standing water, its surface line and the overlay that wobbles what
// lies behind), each a whole cell high so a part can be cut to any height;
// and the alarm's siren lamp.
#include "art.hpp"

namespace artgen {

Sheet MakeWater() {
    Sheet s("water", 4, 1, 16, 16);
    // Pouring: streaks running down, light at their heads.
    Cell fall = s.At(0, 0);
    fall.Fill(0, 0, 16, 16, Hex(0x3c78c8, 110));
    for (int x : {2, 6, 9, 13}) {
        fall.VLine(x, 0, 15, Hex(0x78b4f0, 170));
        for (int y = (x * 5) % 16; y < 16; y += 7) fall.Dot(x, y, Hex(0xd8f0ff, 220));
    }
    s.Name("falling", 0, 0);
    // Standing: deeper toward the bottom.
    Cell still = s.At(1, 0);
    for (int y = 0; y < 16; ++y)
        still.HLine(0, 15, y,
                    Hex(y < 8 ? 0x3a72c0 : 0x2a5aa4, static_cast<std::uint8_t>(130 + 4 * y)));
    for (int x = 1; x < 16; x += 5) still.Dot(x, 5 + x % 3, Hex(0x80c0f0, 150));
    s.Name("still", 1, 0);
    // The surface: a bright line with a paler ripple under it.
    Cell surface = s.At(2, 0);
    surface.HLine(0, 15, 7, Hex(0xe8f8ff, 230));
    surface.HLine(0, 15, 8, Hex(0x9ad0f8, 200));
    for (int x = 0; x < 16; x += 4) surface.Dot(x + 1, 6, Hex(0xffffff, 200));
    s.Name("surface", 2, 0);
    // The overlay: faint bands that shimmer over what lies behind.
    Cell overlay = s.At(3, 0);
    for (int y = 0; y < 16; y += 3) overlay.HLine(0, 15, y, Hex(0xb0d8ff, 40));
    s.Name("overlay", 3, 0);
    return s;
}

// The alarm: a siren lamp on a post, dark and lit; for the alarm tower a lever
// up and pulled down (the pulled one a cell to the right) and a piece of its
// lattice mast.
Sheet MakeAlarm() {
    Sheet s("alarm", 5, 1, 16, 16);
    for (int lit = 0; lit < 2; ++lit) {
        Cell c = s.At(lit, 0);
        c.Fill(7, 8, 2, 8, Hex(0x505860));
        c.Fill(4, 14, 8, 2, Hex(0x383e44));
        c.Fill(5, 6, 6, 3, Hex(0x606870));
        c.Disc(7.5f, 4.0f, 3.5f, Hex(lit ? 0xff3020 : 0x702018));
        if (lit) c.Disc(6.5f, 3.0f, 1.2f, Hex(0xffd0b0));
    }
    s.Name("off", 0, 0);
    s.Name("on", 1, 0);
    for (int pulled = 0; pulled < 2; ++pulled) {
        Cell c = s.At(2 + pulled, 0);
        c.Fill(3, 11, 10, 5, Hex(0x3a4046));
        c.Fill(4, 12, 8, 3, Hex(0x6a7078));
        // The handle: up and to the left, or pulled down to the right.
        for (int k = 0; k < 8; ++k) {
            const int x = pulled ? 8 + k / 2 : 8 - k / 2;
            const int y = pulled ? 11 - k / 3 : 11 - k;
            c.Dot(x, y, Hex(0x8a9098));
        }
        const int kx = pulled ? 12 : 4, ky = pulled ? 8 : 3;
        c.Disc(static_cast<float>(kx), static_cast<float>(ky), 1.6f, Hex(0xd03020));
    }
    s.Name("lever", 2, 0);
    s.Name("lever_pulled", 3, 0);
    Cell mast = s.At(4, 0);
    mast.VLine(3, 0, 15, Hex(0x5a6068));
    mast.VLine(12, 0, 15, Hex(0x5a6068));
    for (int y = 0; y < 16; ++y) {
        mast.Dot(3 + (y * 9) / 15, y, Hex(0x80868e));
        mast.Dot(12 - (y * 9) / 15, y, Hex(0x80868e));
    }
    mast.HLine(3, 12, 0, Hex(0x4a5058));
    s.Name("mast", 4, 0);
    return s;
}

}  // namespace artgen
