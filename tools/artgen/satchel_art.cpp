// Satchel charges and the grenades that stick: the satchel pack, the sticky
// grenade, the alien lure, the turkey, the rolling bomb and the hologram
// grenade; the blinking sticky charge; and the hologram's light and figure.
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

// A khaki canvas pack with a strap, a buckle and a fuse wire.
void SatchelCell(Cell c) {
    c.Fill(3, 6, 10, 8, Hex(0x6b6a3a));
    c.HLine(3, 12, 6, Hex(0x8a8a4e));
    c.HLine(3, 12, 13, Hex(0x3e3d22));
    c.Fill(3, 8, 10, 1, Hex(0x4e4d2a));
    c.Fill(7, 8, 2, 3, Hex(0xc8b060));
    c.Line(5, 6, 7, 3, Hex(0x2a2a20));
    c.Line(7, 3, 10, 6, Hex(0x2a2a20));
    c.Dot(12, 5, Hex(0xff3a20));
}

// A round grenade coated in glue, with a bright band: `band` is its colour.
void StickyCell(Cell c, Color32 body, Color32 band) {
    c.Disc(7.5f, 9.0f, 4.6f, Hex(0x1e1e18));
    c.Disc(7.5f, 9.0f, 4.0f, body);
    c.HLine(4, 11, 9, band);
    c.Fill(6, 3, 3, 2, Hex(0x8a8a8a));
    c.Dot(9, 3, Hex(0xd0d0d0));
    c.Dot(5, 7, Hex(0xe8f0c0, 200));
}

// A roast turkey: brown body, two drumsticks with white ends.
void TurkeyCell(Cell c) {
    c.Disc(8.0f, 9.5f, 5.2f, Hex(0x5a2e10));
    c.Disc(8.0f, 9.0f, 4.6f, Hex(0xb0642a));
    c.Disc(6.5f, 7.5f, 1.8f, Hex(0xd08a48));
    c.Line(3, 9, 1, 6, Hex(0x9a5220));
    c.Line(13, 9, 15, 6, Hex(0x9a5220));
    c.Disc(1.0f, 5.5f, 1.0f, Hex(0xf4f0e0));
    c.Disc(15.0f, 5.5f, 1.0f, Hex(0xf4f0e0));
}

// A black round bomb with a grey cap and a lit fuse.
void BombCell(Cell c) {
    c.Disc(7.5f, 9.0f, 5.0f, Hex(0x141418));
    c.Disc(6.0f, 7.5f, 1.5f, Hex(0x5a5a66));
    c.Fill(9, 3, 3, 2, Hex(0x6a6a72));
    c.Line(11, 3, 13, 1, Hex(0xa08050));
    c.Dot(14, 0, Hex(0xffd040));
    c.Dot(13, 0, Hex(0xff7020));
}

// A squat silver canister with a blue lens on top.
void HologramCanister(Cell c) {
    c.Fill(5, 6, 6, 8, Hex(0x9aa4b0));
    c.VLine(5, 6, 13, Hex(0xc8d0dc));
    c.VLine(10, 6, 13, Hex(0x5a6470));
    c.Fill(6, 4, 4, 2, Hex(0x3aa0ff));
    c.Dot(7, 4, Hex(0xc0f0ff));
}

// The sticky charge: a spiked ball with a lamp that blinks red (`lit` 0 to 3,
// 0 the dark lamp of its flight).
void StickyPrimaryCell(Cell c, int lit) {
    c.Disc(7.5f, 8.5f, 4.5f, Hex(0x2a3a22));
    for (int k = 0; k < 6; ++k) {
        const float a = k * 1.0471976f;
        c.Dot(static_cast<int>(7.5f + 6.0f * std::cos(a)),
              static_cast<int>(8.5f + 6.0f * std::sin(a)), Hex(0x7a8a60));
    }
    const Color32 lamp[] = {Hex(0x401010), Hex(0xff2010), Hex(0xa01810), Hex(0xff8060)};
    c.Disc(7.5f, 8.5f, 1.8f, lamp[lit]);
}

// The projection's light at a frame: 0 off, 1 to 5 switching on, 6 and 7
// flickering on.
void LightCell(Cell c, int frame) {
    // The lens on the ground, dark while the light is off.
    c.Fill(18, 45, 12, 3, frame == 0 ? Hex(0x2a4a66) : Hex(0x3aa0ff));
    if (frame == 0) return;
    const float on = std::min(frame, 5) / 5.0f;
    const int top = 47 - static_cast<int>(44.0f * on);
    for (int y = top; y < 48; ++y) {
        const float k = static_cast<float>(47 - y) / 44.0f;
        const int half = 4 + static_cast<int>(14.0f * k);
        const auto a = static_cast<std::uint8_t>((frame == 7 ? 70 : 96) * (1.0f - 0.6f * k));
        c.Fill(24 - half, y, 2 * half, 1, Hex(0x60c8ff, a));
    }
}

// The hologram's figure: a see-through blue soldier with a rifle, bobbing and
// crossed by scan lines that run down him over the loop.
void FigureCell(Cell c, int frame) {
    const int bob = (frame / 7) % 2;
    const Color32 body = Hex(0x70d8ff, 150), edge = Hex(0xc0f4ff, 190);
    c.Disc(16.0f, 8.0f + bob, 3.2f, body);
    c.Fill(12, 12 + bob, 8, 10, body);
    c.Fill(12, 22, 3, 9, body);
    c.Fill(17, 22, 3, 9, body);
    c.Fill(19, 15 + bob, 9, 2, edge);
    c.VLine(12, 12 + bob, 21 + bob, edge);
    const int scan = (frame * 32) / 28;
    c.HLine(10, 22, scan, Hex(0xffffff, 120));
}

}  // namespace

Sheet MakeSatchels() {
    Sheet s("satchels", 6, 1, 16, 16);
    SatchelCell(s.At(0, 0));
    s.Name("satchel_pack", 0, 0);
    StickyCell(s.At(1, 0), Hex(0x3a5a2a), Hex(0xf0e040));
    s.Name("sticky_grenade", 1, 0);
    StickyCell(s.At(2, 0), Hex(0x5a2a6a), Hex(0xc060ff));
    s.Name("pheromone_grenade", 2, 0);
    TurkeyCell(s.At(3, 0));
    s.Name("turkey", 3, 0);
    BombCell(s.At(4, 0));
    s.Name("rolling_bomb", 4, 0);
    HologramCanister(s.At(5, 0));
    s.Name("hologram_grenade", 5, 0);
    return s;
}

Sheet MakeStickyPrimary() {
    Sheet s("sticky_primary", 4, 1, 16, 16);
    for (int f = 0; f < 4; ++f) StickyPrimaryCell(s.At(f, 0), f);
    s.Name("sticky_primary", 0, 0, 4);
    return s;
}

Sheet MakeHologramLight() {
    Sheet s("hologram_light", 8, 1, 48, 48);
    for (int f = 0; f < 8; ++f) LightCell(s.At(f, 0), f);
    s.Name("light", 0, 0, 8);
    return s;
}

Sheet MakeHologramFigure() {
    Sheet s("hologram_figure", 28, 1, 32, 32);
    for (int f = 0; f < 28; ++f) FigureCell(s.At(f, 0), f);
    s.Name("figure", 0, 0, 28);
    return s;
}

}  // namespace artgen
