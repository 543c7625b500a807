// The city's doors, hatches and lifts, on one sheet of 16 x 16 cells: a door
// shut and swung open (16 x 32 each), a hatch open and shut (32 x 16), the lift's
// platform (48 x 16) beside a length of its wire, the giant lift's deck, an enemy
// door's frame and sliding panel, the two teleport doors (16 x 32 each) and a
// floor grating; and on a sheet of their own the chains across a paid door,
// unwinding over ten frames 64 pixels apart.
#include <cstdint>
#include <functional>

#include "art.hpp"

namespace artgen {

namespace {

// Paints a piece spanning several cells, from the cell (column, row) on, with
// `pixel` giving the colour of each pixel of the piece (alpha 0: left empty).
void Piece(Sheet& s, int column, int row, int w, int h,
           const std::function<Color32(int x, int y)>& pixel) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixel(x, y);
            if (c.a == 0) continue;
            s.At(column + x / 16, row + y / 16).Dot(x % 16, y % 16, c);
        }
}

constexpr Color32 kNone = Hex(0, 0);

// A wooden door in its frame: planks, a brass handle on the side it opens from.
Color32 DoorShut(int x, int y) {
    if (x < 2 || x > 13) return Hex(0x3a2a1a);  // frame
    if (y < 2) return Hex(0x3a2a1a);
    if (x == 11 && y >= 16 && y <= 17) return Hex(0xd8b040);
    if (x % 4 == 1) return Hex(0x5a3c22);
    return (y / 6) % 2 ? Hex(0x8a5c34) : Hex(0x7a5030);
}

// The same door swung edge-on: a dark doorway with the thin panel at its side.
Color32 DoorOpen(int x, int y) {
    if (x < 2 || x > 13 || y < 2) return Hex(0x3a2a1a);
    if (x >= 10) return (y / 6) % 2 ? Hex(0x8a5c34) : Hex(0x6a4428);
    return Hex(0x141014);
}

// A steel hatch seen from the side: riveted plate on hinges.
Color32 HatchShut(int x, int y) {
    if (y < 5 || y > 10) return kNone;
    if (y == 5 || y == 10) return Hex(0x50585e);
    if (x % 6 == 2 && y == 7) return Hex(0xc0c8d0);
    return Hex(0x7c868e);
}

// The hatch hanging open from its hinge at the left.
Color32 HatchOpen(int x, int y) {
    if (x > 5) return kNone;
    if (x == 0 || x == 5) return Hex(0x50585e);
    return Hex(0x7c868e);
}

// The lift's cage floor: a yellow-striped steel platform with a rail on top.
Color32 LiftPlatform(int x, int y) {
    if (y < 2) return x % 8 < 2 ? Hex(0x9aa2a8) : kNone;  // rail posts
    if (y == 2) return Hex(0xb0b8c0);
    if (y > 12) return Hex(0x383c40);
    if (y > 9) return ((x + y) / 3) % 2 ? Hex(0xe0b020) : Hex(0x202020);
    return Hex(0x70787e);
}

// The wire the lift hangs from, stretched to any height.
Color32 Wire(int x, int) {
    return x == 7 ? Hex(0x2a2a2e) : x == 8 ? Hex(0x6a6a72) : kNone;
}

// The giant lift's deck: heavy girders under a plate.
Color32 GiantDeck(int x, int y) {
    if (y < 3) return Hex(0x8a9096);
    if (y > 12) return Hex(0x30343a);
    return (x % 12 < 2 || (x + y) % 12 == 0) ? Hex(0x50565c) : Hex(0x6a7076);
}

// A steel doorframe with the dark doorway an enemy door lets soldiers out of.
Color32 SlidingFrame(int x, int y) {
    if (x < 2 || x > 13 || y < 3) return Hex(0x4a5258);
    if (y == 3) return Hex(0x6a7278);
    return Hex(0x101214);
}

// Its panel: ribbed steel with a warning stripe.
Color32 SlidingPanel(int x, int y) {
    if (x < 2 || x > 13 || y < 4) return kNone;
    if (y > 26 && y < 30) return (x / 2) % 2 ? Hex(0xe0b020) : Hex(0x202020);
    return x % 3 == 0 ? Hex(0x5c646a) : Hex(0x7e888e);
}

// A teleport door: a blue-lit doorway in a frame; the way back glows green.
Color32 TeleportDoorLook(int x, int y, std::uint32_t glow) {
    if (x < 2 || x > 13 || y < 2) return Hex(0x30343a);
    if (x == 2 || x == 13 || y == 2) return Hex(glow);
    return ((x + y) % 5 == 0) ? Hex(glow, 160) : Hex(0x18202a);
}

// A floor grating: steel bars over the dark of a vent, its top edge a rail.
Color32 Grating(int x, int y) {
    if (y < 5 || y > 10) return kNone;
    if (y == 5) return Hex(0x9aa2a8);
    return x % 3 == 0 ? Hex(0x70787e) : Hex(0x181a1c);
}

}  // namespace

// Frame k of the chains across a paid door: two chains crossed over the
// doorway, their links slipping off from the lower end as k grows (none at 9,
// where only the two bolts they hung from are left).
void DoorChains(Cell c, int k) {
    c.Dot(2, 2, Hex(0x5a6066));
    c.Dot(13, 2, Hex(0x5a6066));
    const float kept = 1.0f - static_cast<float>(k) / 9.0f;
    for (int i = 0; i < 15 && k < 9; ++i) {
        const float t = static_cast<float>(i) / 14.0f;
        if (t > kept) break;
        const int y = 3 + static_cast<int>(t * 26.0f);
        const int a = 2 + static_cast<int>(t * 11.0f), b = 13 - static_cast<int>(t * 11.0f);
        const Color32 link = i % 2 ? Hex(0x8a9098) : Hex(0xc8ccd2);
        c.Dot(a, y, link);
        c.Dot(b, y, link);
        c.Dot(a, y + 1, Hex(0x404448));
        c.Dot(b, y + 1, Hex(0x404448));
    }
}

Sheet MakeDoorChains() {
    Sheet s("door_chains", 10, 1, 64, 32);
    for (int k = 0; k < 10; ++k) DoorChains(s.At(k, 0), k);
    s.Name("door_chains", 0, 0, 10);
    return s;
}

Sheet MakeDoors() {
    Sheet s("doors", 4, 7, 16, 16);
    Piece(s, 0, 0, 16, 32, DoorShut);
    Piece(s, 1, 0, 16, 32, DoorOpen);
    Piece(s, 2, 0, 32, 16, HatchOpen);
    Piece(s, 2, 1, 32, 16, HatchShut);
    Piece(s, 0, 2, 48, 16, LiftPlatform);
    Piece(s, 3, 2, 16, 16, Wire);
    Piece(s, 0, 3, 64, 16, GiantDeck);
    Piece(s, 0, 4, 16, 32, SlidingFrame);
    Piece(s, 1, 4, 16, 32, SlidingPanel);
    Piece(s, 2, 4, 16, 32, [](int x, int y) { return TeleportDoorLook(x, y, 0x40a0ff); });
    Piece(s, 3, 4, 16, 32, [](int x, int y) { return TeleportDoorLook(x, y, 0x40e080); });
    Piece(s, 0, 6, 16, 16, Grating);
    s.Name("door", 0, 1);
    s.Name("door_open", 1, 1);
    s.Name("hatch_open", 2, 0);
    s.Name("hatch", 2, 1);
    s.Name("lift", 0, 2);
    s.Name("lift_wire", 3, 2);
    s.Name("giant_lift", 0, 3);
    s.Name("sliding_door", 0, 5);
    s.Name("sliding_panel", 1, 5);
    s.Name("teleport_door", 2, 5);
    s.Name("teleport_exit", 3, 5);
    s.Name("grating", 0, 6);
    return s;
}

}  // namespace artgen
