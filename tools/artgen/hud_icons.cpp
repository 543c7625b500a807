// The HUD's small icons: one cell per flex power (golden light, invulnerability,
// air jump, teleport, allure), one per perk the crates hold (revive, damage),
// the score screen's badge of the round's winner, and past it the heroes'
// perks: sprint cardio, jetpack, flatulence, holy water, pick-pocket and drone
// (perk icon cells 3 to 8).
#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {
constexpr Color32 kInk = Hex(0x1a1420);

// A round badge with a dark rim that every icon sits on.
void Badge(Cell c, std::uint32_t rgb) {
    c.Disc(7.5f, 7.5f, 7.5f, kInk);
    c.Disc(7.5f, 7.5f, 6.5f, Hex(rgb));
}

// The heroes' perks, row 1 from column 3, each named "perk_<what>" too.
void HeroPerkIcons(Sheet& s) {
    {  // sprint cardio: a heart with a speed streak
        Cell c = s.At(3, 1);
        Badge(c, 0x5a1a1a);
        c.Disc(6.0f, 6.5f, 2.5f, Hex(0xff4a4a));
        c.Disc(10.0f, 6.5f, 2.5f, Hex(0xff4a4a));
        for (int y = 7; y < 12; ++y) c.HLine(4 + (y - 7), 11 - (y - 7), y, Hex(0xff4a4a));
        c.HLine(1, 4, 9, Hex(0xffffff));
        s.Name("perk_cardio", 3, 1);
    }
    {  // jetpack: two tanks and a flame
        Cell c = s.At(4, 1);
        Badge(c, 0x2a3a4a);
        c.Fill(4, 3, 3, 7, Hex(0xb0b8c0));
        c.Fill(9, 3, 3, 7, Hex(0xb0b8c0));
        c.Fill(5, 10, 1, 3, Hex(0xffa020));
        c.Fill(10, 10, 1, 3, Hex(0xffa020));
        s.Name("perk_jetpack", 4, 1);
    }
    {  // flatulence: a green puff
        Cell c = s.At(5, 1);
        Badge(c, 0x3a4a1a);
        c.Disc(6.0f, 9.0f, 3.0f, Hex(0x9ad040));
        c.Disc(10.0f, 7.0f, 2.5f, Hex(0xb8e060));
        c.Disc(9.0f, 10.5f, 2.0f, Hex(0x80b830));
        s.Name("perk_flatulence", 5, 1);
    }
    {  // holy water: a flask with a cross
        Cell c = s.At(6, 1);
        Badge(c, 0x1a2a5a);
        c.Fill(5, 6, 6, 7, Hex(0x90c8ff));
        c.Fill(7, 3, 2, 3, Hex(0xd0e8ff));
        c.Fill(7, 7, 2, 5, Hex(0xffffff));
        c.Fill(6, 8, 4, 1, Hex(0xffffff));
        s.Name("perk_holy_water", 6, 1);
    }
    {  // pick-pocket: a coin in a hand
        Cell c = s.At(7, 1);
        Badge(c, 0x4a3a10);
        c.Fill(3, 9, 9, 3, Hex(0xf0c090));
        c.Fill(10, 7, 2, 3, Hex(0xf0c090));
        c.Disc(7.0f, 6.0f, 2.5f, Hex(0xffd040));
        c.Dot(7, 6, Hex(0xa07010));
        s.Name("perk_pick_pocket", 7, 1);
    }
    {  // drone: a body and two rotors
        Cell c = s.At(8, 1);
        Badge(c, 0x303038);
        c.Fill(5, 7, 6, 3, Hex(0xa0a8b0));
        c.HLine(2, 6, 5, Hex(0xe0e0e0));
        c.HLine(9, 13, 5, Hex(0xe0e0e0));
        c.Dot(8, 8, Hex(0xff3030));
        s.Name("perk_drone", 8, 1);
    }
}
}  // namespace

Sheet MakeHudIcons() {
    Sheet s("hud_icons", 9, 2, 16, 16);
    {  // golden light: a sun
        Cell c = s.At(0, 0);
        Badge(c, 0x8a5a10);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.785398f;
            c.Line(8, 8, 8 + static_cast<int>(std::lround(6 * std::cos(a))),
                   8 + static_cast<int>(std::lround(6 * std::sin(a))), Hex(0xffe070));
        }
        c.Disc(7.5f, 7.5f, 3.0f, Hex(0xfff6b0));
    }
    {  // invulnerability: a shield
        Cell c = s.At(1, 0);
        Badge(c, 0x1c3c78);
        for (int y = 3; y < 13; ++y) {
            const int half = y < 8 ? 4 : 4 - (y - 8);
            c.HLine(8 - half, 7 + half, y, Hex(y < 5 ? 0xd8ecff : 0x78b4ff));
        }
    }
    {  // air jump: an arrow up with a wing stroke
        Cell c = s.At(2, 0);
        Badge(c, 0x2a5a4a);
        for (int i = 0; i < 4; ++i) c.HLine(7 - i, 8 + i, 3 + i, Hex(0xffffff));
        c.Fill(6, 7, 4, 6, Hex(0xffffff));
        c.HLine(2, 5, 10, Hex(0xb8f0e0));
        c.HLine(10, 13, 10, Hex(0xb8f0e0));
    }
    {  // teleport: two rings
        Cell c = s.At(3, 0);
        Badge(c, 0x3a1a5a);
        c.Ring(7.5f, 7.5f, 4.0f, 5.5f, Hex(0xd090ff));
        c.Disc(7.5f, 7.5f, 1.5f, Hex(0xffffff));
    }
    {  // allure: a heart
        Cell c = s.At(4, 0);
        Badge(c, 0x6a1a3a);
        c.Disc(5.5f, 6.5f, 2.5f, Hex(0xff70a8));
        c.Disc(9.5f, 6.5f, 2.5f, Hex(0xff70a8));
        for (int y = 7; y < 13; ++y) c.HLine(3 + (y - 7), 12 - (y - 7), y, Hex(0xff70a8));
    }
    {  // revive: a cross
        Cell c = s.At(0, 1);
        Badge(c, 0x1e5a22);
        c.Fill(6, 3, 4, 10, Hex(0xe8ffe8));
        c.Fill(3, 6, 10, 4, Hex(0xe8ffe8));
    }
    {  // damage: a star burst
        Cell c = s.At(1, 1);
        Badge(c, 0x6a1010);
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 1.047198f;
            c.Line(8, 8, 8 + static_cast<int>(std::lround(5 * std::cos(a))),
                   8 + static_cast<int>(std::lround(5 * std::sin(a))), Hex(0xffb060));
        }
        c.Disc(7.5f, 7.5f, 2.0f, Hex(0xffe0a0));
    }
    {  // the round winner's badge: a gold medal with a star, on a red ribbon
        Cell c = s.At(2, 1);
        c.Fill(4, 10, 3, 6, Hex(0xb01818));
        c.Fill(9, 10, 3, 6, Hex(0xb01818));
        c.Disc(7.5f, 6.5f, 6.5f, kInk);
        c.Disc(7.5f, 6.5f, 5.5f, Hex(0xe0a020));
        c.Ring(7.5f, 6.5f, 4.0f, 4.8f, Hex(0xffe070));
        for (int y = 3; y < 10; ++y) {
            const int half = y < 6 ? (y - 3) / 2 : 3 - (y - 6);
            c.HLine(7 - std::max(half, 0), 8 + std::max(half, 0), y, Hex(0xfff6c0));
        }
        c.HLine(4, 11, 7, Hex(0xfff6c0));
    }
    HeroPerkIcons(s);
    s.Name("flex", 0, 0, 5);
    s.Name("perk", 0, 1, 2);
    s.Name("win_badge", 2, 1, 1);
    return s;
}

}  // namespace artgen
