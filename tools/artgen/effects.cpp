// Explosions, muzzle flashes, bullets and interface pieces.
#include <cmath>

#include "art.hpp"
#include "engine/math/seeded_stream.hpp"

namespace artgen {

Sheet MakeEffects() {
    Sheet s("effects", 8, 2);
    // Explosion: a white-hot core swelling into orange fire, then grey smoke that thins out.
    engine::SeededStream rng(404);
    for (int f = 0; f < 8; ++f) {
        Cell c = s.At(f, 0);
        float r = 2.5f + f * 0.8f;
        if (f < 5) {
            c.Disc(8, 8, r, Hex(0xd83010));
            c.Disc(8, 8, r - 1.5f, Hex(0xf88018));
            c.Disc(8, 8, r - 3.0f, Hex(0xffe060));
            if (f < 3) c.Disc(8, 8, r - 4.0f, Hex(0xffffff));
        } else {
            c.Ring(8, 8, r - 2.5f - (f - 5), r,
                   Hex(0x707070, static_cast<std::uint8_t>(230 - (f - 5) * 60)));
            for (int i = 0; i < 10 + f * 4; ++i) c.Dot(rng.Next(16), rng.Next(16), Hex(0, 0));
        }
    }
    s.Name("explosion", 0, 0, 8);
    // Muzzle flash: a star pointing right, three sizes.
    for (int f = 0; f < 3; ++f) {
        Cell c = s.At(f, 1);
        int len = 6 + f * 3;
        c.Fill(1, 7, len, 2, Hex(0xffd040));
        c.Fill(1, 7, len / 2, 2, Hex(0xffffc0));
        c.Line(2, 7, 2 + len / 2, 7 - 2 - f, Hex(0xffa020));
        c.Line(2, 8, 2 + len / 2, 8 + 2 + f, Hex(0xffa020));
        c.Disc(2, 8, 2.0f + f * 0.5f, Hex(0xfff0a0));
    }
    s.Name("muzzle_flash", 0, 1, 3);
    // Bullet: a small brass slug with a bright tip.
    {
        Cell c = s.At(3, 1);
        c.Fill(5, 7, 5, 2, Hex(0xc89030));
        c.Fill(10, 7, 2, 2, Hex(0xfff0a0));
        c.HLine(5, 9, 8, Hex(0x8a6018));
    }
    s.Name("bullet", 3, 1);
    return s;
}

Sheet MakeInterface() {
    Sheet s("interface", 6, 1);
    {  // heart: a life
        Cell c = s.At(0, 0);
        c.Disc(5, 6, 3.5f, Hex(0xe02040));
        c.Disc(11, 6, 3.5f, Hex(0xe02040));
        for (int y = 6; y < 14; ++y) c.HLine(2 + (y - 6), 13 - (y - 6), y, Hex(0xe02040));
        c.Dot(4, 4, Hex(0xffa0b0));
    }
    {  // ammunition: a standing cartridge
        Cell c = s.At(1, 0);
        c.Fill(6, 5, 4, 10, Hex(0xc89030));
        c.Fill(6, 2, 4, 3, Hex(0xb06030));
        c.Fill(7, 1, 2, 1, Hex(0xb06030));
        c.VLine(6, 5, 14, Hex(0xf0c060));
    }
    {  // panel: a framed box for menus and read-outs
        Cell c = s.At(2, 0);
        c.Fill(0, 0, 16, 16, Hex(0x1c2440, 220));
        c.HLine(0, 15, 0, Hex(0xa0b0e0));
        c.HLine(0, 15, 15, Hex(0xa0b0e0));
        c.VLine(0, 0, 15, Hex(0xa0b0e0));
        c.VLine(15, 0, 15, Hex(0xa0b0e0));
    }
    {  // arrow: the pointer
        Cell c = s.At(3, 0);
        for (int y = 1; y < 12; ++y) c.HLine(2, 2 + y / 2 + (y > 8 ? 0 : 0), y, Hex(0xffffff));
        c.Line(2, 1, 8, 7, Hex(0x101010));
        c.Line(5, 8, 8, 14, Hex(0xffffff));
        c.Line(6, 8, 9, 14, Hex(0xffffff));
    }
    {  // scroll arrow: which way a scrolling view moves (pointing right)
        Cell c = s.At(4, 0);
        c.Fill(1, 5, 9, 6, Hex(0x202020));
        for (int dx = 0; dx < 7; ++dx) c.VLine(8 + dx, 1 + dx, 14 - dx, Hex(0x202020));
        c.Fill(2, 6, 8, 4, Hex(0xffd040));
        for (int dx = 0; dx < 5; ++dx) c.VLine(9 + dx, 3 + dx, 12 - dx, Hex(0xffd040));
    }
    {  // high five: an open palm raised, four fingers and the thumb
        Cell c = s.At(5, 0);
        const auto skin = Hex(0xf0b080), shade = Hex(0xb87848);
        c.Fill(4, 7, 8, 7, skin);
        for (int f = 0; f < 4; ++f) c.Fill(4 + 2 * f, 2 + (f == 0 || f == 3 ? 1 : 0), 1, 5, skin);
        c.Line(3, 9, 1, 6, skin);
        c.Line(3, 10, 1, 7, skin);
        c.HLine(4, 11, 14, shade);
        c.VLine(12, 7, 13, shade);
    }
    s.Name("heart", 0, 0);
    s.Name("ammo", 1, 0);
    s.Name("panel", 2, 0);
    s.Name("arrow", 3, 0);
    s.Name("scroll_arrow", 4, 0);
    s.Name("high_five", 5, 0);
    return s;
}

}  // namespace artgen
