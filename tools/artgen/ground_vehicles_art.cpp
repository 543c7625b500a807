// The enemy's ground vehicles, on one sheet of 64 x 40 cells, every part
// facing left: the tank's hull (three rolling cells, five turn cells, the
// wreck), its four weapons in their own rows (the cannon's turret, the
// chaingun's spinning and firing barrel, the rocket battery, the soldier
// launcher's swinging arm), the cannon's barrel, its hatch and the flame of a
// rocket hole.
#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kHull = Hex(0x6b5a3a);
constexpr Color32 kHullDark = Hex(0x463a24);
constexpr Color32 kHullLight = Hex(0x8c7a52);
constexpr Color32 kTread = Hex(0x222226);
constexpr Color32 kWheel = Hex(0x55555c);
constexpr Color32 kSteel = Hex(0x3a3a40);
constexpr Color32 kSteelLight = Hex(0x6a6a74);
constexpr Color32 kSoot = Hex(0x1a1614);
constexpr Color32 kEmber = Hex(0xc8501e);
constexpr Color32 kFlame = Hex(0xffc040);
constexpr Color32 kFlameHot = Hex(0xfff2b0);
constexpr Color32 kRed = Hex(0xb01818);

constexpr int kW = 64, kH = 40;

// The hull seen side-on (`squeeze` 1) or turned toward us (down to 0.3): its
// treads along the bottom, wheels that roll with `roll`.
void Hull(Cell c, float squeeze, int roll, bool wreck) {
    const int half = std::max(6, static_cast<int>(26.0f * squeeze));
    const int x0 = kW / 2 - half, x1 = kW / 2 + half;
    const Color32 body = wreck ? kSoot : kHull, dark = wreck ? kSoot : kHullDark;
    // Treads: the bottom six rows.
    c.Fill(x0, kH - 7, x1 - x0 + 1, 6, wreck ? kSoot : kTread);
    for (int x = x0 + 3 + roll; x < x1 - 2; x += 6) c.Disc(x + 0.5f, kH - 4.0f, 2.0f, kWheel);
    // The body above, its front (left) sloped.
    for (int row = 0; row < 10; ++row) {
        const int slope = row < 4 ? 4 - row : 0;
        c.HLine(x0 + slope, x1 - 1, kH - 8 - row, row < 2 ? dark : body);
    }
    if (!wreck) c.HLine(x0 + 4, x1 - 2, kH - 17, kHullLight);
    if (wreck) {
        c.Disc(kW / 2.0f - 6.0f, kH - 12.0f, 2.5f, kEmber);
        c.Disc(kW / 2.0f + 8.0f, kH - 10.0f, 1.5f, kEmber);
    }
}

// A turret sitting at the bottom of its cell (its base is the cell's bottom).
void TurretBody(Cell c, float squeeze, bool wreck, Color32 colour) {
    const int half = std::max(4, static_cast<int>(12.0f * squeeze));
    c.Fill(kW / 2 - half, kH - 10, 2 * half, 10, wreck ? kSoot : colour);
    c.HLine(kW / 2 - half + 1, kW / 2 + half - 2, kH - 10, wreck ? kSoot : kHullLight);
    if (wreck) c.Disc(kW / 2.0f, kH - 5.0f, 2.0f, kEmber);
}

void Barrel(Cell c) {
    // From the cell's middle out to the left: the barrel turns about its root.
    c.Fill(14, kH / 2 - 1, kW / 2 - 14, 3, kSteel);
    c.HLine(14, kW / 2 - 1, kH / 2 - 1, kSteelLight);
    c.Fill(12, kH / 2 - 2, 3, 5, kSteel);
}

// The chaingun's barrels: four spin positions, a flash when firing.
void Chaingun(Cell c, int spin, bool firing) {
    TurretBody(c, 1.0f, false, kHullDark);
    for (int b = 0; b < 3; ++b) {
        const int y = kH - 8 + ((b + spin) % 4);
        c.HLine(kW / 2 - 24, kW / 2 - 8, y, b == 1 ? kSteelLight : kSteel);
    }
    if (firing) {
        c.Disc(kW / 2.0f - 27.0f, kH - 6.5f, 3.0f, kFlame);
        c.Disc(kW / 2.0f - 27.0f, kH - 6.5f, 1.5f, kFlameHot);
    }
}

void RocketBattery(Cell c, float squeeze, bool wreck) {
    TurretBody(c, squeeze, wreck, kHull);
    if (wreck || squeeze < 0.99f) return;
    for (int i = 0; i < 3; ++i) c.Disc(kW / 2.0f - 8.0f + 8.0f * i, kH - 5.0f, 2.0f, kSoot);
    c.Fill(kW / 2 - 12, kH - 12, 24, 2, kRed);
}

// The launcher's arm, raised by `swing` (0 down to 1 thrown).
void Launcher(Cell c, float squeeze, bool wreck, float swing) {
    TurretBody(c, squeeze, wreck, kHullDark);
    if (wreck) return;
    const float a = 3.14159265f * (0.1f + 0.6f * swing);
    const int ex = kW / 2 - static_cast<int>(14.0f * std::cos(a));
    const int ey = kH - 8 - static_cast<int>(14.0f * std::sin(a));
    c.Line(kW / 2, kH - 8, ex, ey, kSteelLight);
    c.Fill(ex - 2, ey - 2, 5, 3, kSteel);
}

void Hatch(Cell c, int frame) {
    const int lift = frame * 2;
    c.Fill(kW / 2 - 4, kH - 4 - lift, 8, 2, kHullDark);
    if (frame > 0) c.VLine(kW / 2 + 4, kH - 4 - lift, kH - 3, kSteel);
}

// A rocket hole's flame: grows to frame 4, then fades.
void Flame(Cell c, int frame) {
    if (frame == 0) {  // at rest: the hole's sooty mouth
        c.Disc(kW / 2.0f, kH / 2.0f, 1.5f, kSoot);
        return;
    }
    const float size = frame <= 4 ? 1.5f + frame : 1.5f + (8 - frame);
    c.Disc(kW / 2.0f - size, kH / 2.0f, size, kFlame);
    c.Disc(kW / 2.0f - size * 0.6f, kH / 2.0f, size * 0.5f, kFlameHot);
}

}  // namespace

Sheet MakeGroundVehicles() {
    Sheet s("ground_vehicles", 16, 6, kW, kH);
    // Row 0: the hull.
    for (int i = 0; i < 3; ++i) Hull(s.At(i, 0), 1.0f, i * 2, false);
    for (int k = 0; k < 5; ++k) Hull(s.At(3 + k, 0), 1.0f - 0.17f * k, 0, false);
    Hull(s.At(8, 0), 1.0f, 0, true);
    s.Name("tank_hull", 0, 0, 9);
    // Row 1: the cannon's turret.
    for (int k = 0; k < 5; ++k) TurretBody(s.At(k, 1), 1.0f - 0.17f * k, false, kHull);
    TurretBody(s.At(5, 1), 1.0f, true, kHull);
    s.Name("tank_cannon", 0, 1, 6);
    // Row 2: the chaingun, spinning (0-3), firing (4-7), turning (8-12), wrecked (13).
    for (int i = 0; i < 4; ++i) Chaingun(s.At(i, 2), i, false);
    for (int i = 0; i < 4; ++i) Chaingun(s.At(4 + i, 2), i, i == 0);
    for (int k = 0; k < 5; ++k) TurretBody(s.At(8 + k, 2), 1.0f - 0.17f * k, false, kHullDark);
    TurretBody(s.At(13, 2), 1.0f, true, kHullDark);
    s.Name("tank_chaingun", 0, 2, 14);
    // Row 3: the rocket battery.
    for (int k = 0; k < 5; ++k) RocketBattery(s.At(k, 3), 1.0f - 0.17f * k, false);
    RocketBattery(s.At(5, 3), 1.0f, true);
    s.Name("tank_rockets", 0, 3, 6);
    // Row 4: the soldier launcher: turning (0-4), wrecked (5), throwing (6-12).
    for (int k = 0; k < 5; ++k) Launcher(s.At(k, 4), 1.0f - 0.17f * k, false, 0.0f);
    Launcher(s.At(5, 4), 1.0f, true, 0.0f);
    for (int i = 0; i < 7; ++i)
        Launcher(s.At(6 + i, 4), 1.0f, false, i <= 3 ? i / 3.0f : (6 - i) / 3.0f);
    s.Name("tank_launcher", 0, 4, 13);
    // Row 5: the barrel, the hatch's four frames and a rocket hole's eight.
    Barrel(s.At(0, 5));
    s.Name("tank_barrel", 0, 5);
    for (int f = 0; f < 4; ++f) Hatch(s.At(1 + f, 5), f);
    s.Name("tank_hatch", 1, 5, 4);
    for (int f = 0; f < 8; ++f) Flame(s.At(8 + f, 5), f);
    s.Name("tank_flame", 8, 5, 8);
    return s;
}

}  // namespace artgen
