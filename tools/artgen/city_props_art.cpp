// The city's props, on one sheet of 16 x 16 cells: a sign post waving through
// eleven pictures (16 x 32 each), a see-saw's plank, a chained platform and a
// link of its chain, a mattress, a car tyre, a skull and the text box's panel;
// scaffolding (with its alternative picture under it), a steel support, four
// pieces of bamboo fence and a heap of bones.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kNone = Hex(0, 0);

void Piece(Sheet& s, int column, int row, int w, int h,
           const std::function<Color32(int x, int y)>& pixel) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixel(x, y);
            if (c.a == 0) continue;
            s.At(column + x / 16, row + y / 16).Dot(x % 16, y % 16, c);
        }
}

// A wooden sign on a post; its board swings by `tilt` pixels at the top.
// A grey junction box with a warning flash, its cable running down.
Color32 JunctionBox(int x, int y) {
    if (x >= 7 && x <= 8 && y >= 12) return Hex(0x202020);  // the cable
    if (x < 2 || x > 13 || y < 2 || y > 12) return kNone;
    if (x == 2 || x == 13 || y == 2 || y == 12) return Hex(0x4a5058);
    if (x >= 6 && x <= 9 && y >= 5 && y <= 8) return (x + y) % 2 ? Hex(0xf0c020) : Hex(0x202020);
    return Hex(0x8a9298);
}

// What a channel shows, 26 x 32 pixels, repeating down the sheet.
Color32 TvPicture(int channel, int x, int y) {
    static const std::uint32_t bars[] = {0xe0e0e0, 0xe0e020, 0x20e0e0, 0x20e020,
                                         0xe020e0, 0xe02020, 0x2020e0};
    switch (channel) {
        case 0:
            return Hex(bars[std::min(6, x / 4)]);
        case 1: {  // a newsreader
            const float dx = static_cast<float>(x) - 13.0f, dy = static_cast<float>(y) - 12.0f;
            if (dx * dx + dy * dy < 25.0f) return Hex(0xe0b090);
            if (y > 18 && x > 6 && x < 20) return Hex(0x303868);
            return Hex(0x5878a8);
        }
        case 2:
            return (y / 4) % 2 ? Hex(0x80c080) : Hex(0x306030);
        case 3:  // a hero in silhouette against the sunset
            if (x > 10 && x < 16 && y > 8 && y < 26) return Hex(0x181010);
            return Hex(y < 16 ? 0xf08030 : 0xa03020);
        case 4:
            return ((x / 4) + (y / 4)) % 2 ? Hex(0xd0d0d0) : Hex(0x404040);
        case 5:  // the sea under the sky
            return Hex(y < 14 ? 0x80b0f0 : (x + y) % 5 ? 0x2050a0 : 0x80c0ff);
        case 6:  // the weather map
            if (y % 6 == 2 && x > 2 && x < 20 + (y % 5)) return Hex(0xf0f0f0);
            return Hex(0x203050);
        default: {  // the channel's badge
            const float dx = static_cast<float>(x) - 13.0f, dy = static_cast<float>(y) - 16.0f;
            return dx * dx + dy * dy < 64.0f ? Hex(0xf0d040) : Hex(0x602080);
        }
    }
}

Color32 SignPost(int x, int y, int tilt) {
    if (y >= 14 && x >= 7 && x <= 8) return Hex(0x5a3c22);  // the post
    const int shift = (tilt * (14 - y)) / 14;
    const int bx = x - shift;
    if (y >= 2 && y < 14 && bx >= 1 && bx <= 14) {
        if (y == 2 || y == 13 || bx == 1 || bx == 14) return Hex(0x4a3020);
        if (y % 4 == 0 && bx > 3 && bx < 12) return Hex(0x2a1c10);  // the writing
        return Hex(0xc89a5a);
    }
    return kNone;
}

Color32 SeeSaw(int x, int y) {
    if (y >= 8 && y <= 15 && x >= 20 && x <= 27) return (y + x) % 3 ? Hex(0x50565c) : Hex(0x383c40);
    if (y >= 4 && y < 8) return x % 8 == 0 ? Hex(0x5a3c22) : Hex(0x9a6a3c);
    return kNone;
}

Color32 ChainedPlatform(int x, int y) {
    if (y >= 4 && y < 9) return x % 6 == 0 ? Hex(0x4a3020) : Hex(0x8a5c34);
    if (y == 3 && (x == 4 || x == 43)) return Hex(0x9aa2a8);  // the hooks
    return kNone;
}

Color32 ChainLink(int x, int y) {
    if (x < 6 || x > 9) return kNone;
    const bool link = (y % 6 < 3) ? (x == 6 || x == 9) : (x == 7 || x == 8);
    return link ? Hex(0x8a9096) : kNone;
}

Color32 Mattress(int x, int y) {
    if (y < 8 || y > 14 || x < 1 || x > 30) return kNone;
    if (y == 8 || x == 1 || x == 30) return Hex(0x7a7a66);
    return (x / 4 + y / 3) % 2 ? Hex(0xd8d4b8) : Hex(0xb8b49a);
}

Color32 Tyre(int x, int y) {
    const float dx = x - 7.5f, dy = y - 9.5f, r = std::sqrt(dx * dx + dy * dy);
    if (r < 3.0f) return kNone;
    if (r < 4.0f) return Hex(0x6a6a6a);
    if (r < 6.5f) return (x + y) % 3 ? Hex(0x1c1c1c) : Hex(0x2e2e2e);
    return kNone;
}

Color32 Skull(int x, int y) {
    if (y > 7) return kNone;
    if ((y == 3 && (x == 2 || x == 5)) || (y == 5 && x == 4)) return Hex(0x201810);
    if (y < 6 && x >= 1 && x <= 6) return Hex(0xe8e0c8);
    if (y >= 6 && x >= 2 && x <= 5) return x % 2 ? Hex(0xd0c8b0) : Hex(0x908870);
    return kNone;
}

Color32 Panel(int x, int y) {
    if (x == 0 || y == 0 || x == 15 || y == 15) return Hex(0x3a2a1a);
    return Hex(0xf0e6c8);
}

// Scaffolding: two poles and a cross brace; the alternative has a plank.
Color32 Scaffold(int x, int y, bool plank) {
    if (x == 1 || x == 14) return Hex(0x8a9096);
    if (x + y == 15 || x == y) return Hex(0x6a7076);
    if (plank && y >= 1 && y <= 2) return Hex(0x9a6a3c);
    return kNone;
}

Color32 Support(int x, int y) {
    if (x >= 6 && x <= 9) return x == 6 ? Hex(0x50565c) : Hex(0x8a9096);
    if ((y < 2 || y > 13) && x >= 2 && x <= 13) return Hex(0x5c646a);
    return kNone;
}

// Bamboo: canes of a row of fence; each piece's canes stand where the one
// before left off.
Color32 Bamboo(int x, int y, int piece) {
    const int cane = (x + piece * 16) % 5;
    if (cane == 4) return kNone;
    const int top = 2 + ((x + piece * 3) % 3);
    if (y < top) return kNone;
    if (y % 6 == 0) return Hex(0x6a7a2a);
    return cane == 0 ? Hex(0x8aa03a) : Hex(0xb0c45a);
}

Color32 Bones(int x, int y) {
    if (y < 11) return kNone;
    return (x * 3 + y) % 4 ? Hex(0xd8d0b8) : Hex(0x807860);
}

}  // namespace

Sheet MakeCityProps() {
    Sheet s("city_props", 12, 5, 16, 16);
    const int tilts[11] = {0, 2, 3, 2, 0, -2, -3, -2, 0, 1, 0};
    for (int f = 0; f < 11; ++f)
        Piece(s, f, 0, 16, 32, [&](int x, int y) { return SignPost(x, y - 16, tilts[f]); });
    Piece(s, 0, 2, 48, 16, SeeSaw);
    Piece(s, 3, 2, 48, 16, ChainedPlatform);
    Piece(s, 6, 2, 16, 16, ChainLink);
    Piece(s, 7, 2, 32, 16, Mattress);
    Piece(s, 9, 2, 16, 16, Tyre);
    Piece(s, 10, 2, 16, 16, [](int x, int y) { return Skull(x, y - 8); });
    Piece(s, 11, 2, 16, 16, Panel);
    Piece(s, 0, 3, 16, 16, [](int x, int y) { return Scaffold(x, y, false); });
    Piece(s, 0, 4, 16, 16, [](int x, int y) { return Scaffold(x, y, true); });
    Piece(s, 1, 3, 16, 16, Support);
    for (int p = 0; p < 4; ++p)
        Piece(s, 2 + p, 3, 16, 16, [p](int x, int y) { return Bamboo(x, y, p); });
    Piece(s, 6, 3, 16, 16, Bones);
    s.Name("sign_post", 0, 1, 11);
    s.Name("see_saw", 0, 2);
    s.Name("chained_platform", 3, 2);
    s.Name("chain_link", 6, 2);
    s.Name("mattress", 7, 2);
    s.Name("car_tire", 9, 2);
    s.Name("skull", 10, 2);
    s.Name("sign_box", 11, 2);
    s.Name("scaffolding", 0, 3);
    s.Name("scaffolding_plank", 0, 4);
    s.Name("support", 1, 3);
    s.Name("bamboo_fence", 2, 3, 4);
    s.Name("skull_pile", 6, 3);
    Piece(s, 7, 3, 16, 16, JunctionBox);
    s.Name("junction_box", 7, 3);
    return s;
}

// The television: eight channels side by side, a picture 26 pixels wide every
// 32 from pixel 227 (a channel is shown by moving the sprite along the row),
// and snow at pixel 3 for the flicker; each picture repeats every 32 pixels
// down the sheet so that it can roll. The set it stands in is the last cell.
Sheet MakeTelevision() {
    Sheet s("television", 16, 4, 32, 32);
    auto dot = [&s](int x, int y, Color32 c) { s.At(x / 32, y / 32).Dot(x % 32, y % 32, c); };
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 480; ++x) {
            const int py = y % 32;
            if (x >= 3 && x < 29) {
                const std::uint32_t h = static_cast<std::uint32_t>(x * 73856093) ^
                                        static_cast<std::uint32_t>(py * 19349663);
                const int v = static_cast<int>((h >> 7) % 200) + 40;
                dot(x, y, Hex(static_cast<std::uint32_t>(v * 0x010101)));
                continue;
            }
            if (x < 227) continue;
            const int channel = (x - 227) / 32, px = (x - 227) % 32;
            if (channel > 7 || px >= 26) continue;
            dot(x, y, TvPicture(channel, px, py));
        }
    Cell set = s.At(15, 0);
    set.Fill(1, 4, 30, 24, Hex(0x3a2a1c));
    set.Fill(2, 5, 28, 22, Hex(0x5a4430));
    set.Fill(3, 6, 26, 20, Hex(0x101418));
    set.Fill(8, 28, 3, 3, Hex(0x2a2a2a));
    set.Fill(21, 28, 3, 3, Hex(0x2a2a2a));
    set.Disc(28.0f, 14.0f, 1.0f, Hex(0xc0a060));
    s.Name("tv_set", 15, 0);
    return s;
}

}  // namespace artgen
