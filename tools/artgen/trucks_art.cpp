// The enemy's trucks, on one sheet of 64 x 48 cells, every one facing left
// (its cab on the left): the troop truck under its canvas, the armoured
// personnel carrier with its side door, the artillery truck with its gun on
// the bed and the dump truck with its tipping bed and its drill. Each row: two rolling
// cells (the wheels' spokes turn), the wreck, then the kind's own cells.
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr int kW = 64, kH = 48;

constexpr Color32 kOlive = Hex(0x56643a);
constexpr Color32 kOliveDark = Hex(0x3a4426);
constexpr Color32 kCanvas = Hex(0x8a8456);
constexpr Color32 kCanvasDark = Hex(0x6a6440);
constexpr Color32 kArmour = Hex(0x4a5258);
constexpr Color32 kArmourDark = Hex(0x30363a);
constexpr Color32 kRust = Hex(0xa0602a);
constexpr Color32 kRustDark = Hex(0x6e3e1a);
constexpr Color32 kGlass = Hex(0x9ec8d8);
constexpr Color32 kTyre = Hex(0x1c1c20);
constexpr Color32 kHub = Hex(0x8a8a90);
constexpr Color32 kSoot = Hex(0x1a1614);
constexpr Color32 kEmber = Hex(0xc8501e);
constexpr Color32 kSteel = Hex(0x3a3a40);
constexpr Color32 kDoorDark = Hex(0x101012);

// Two wheels under the body; `roll` turns their spokes.
void Wheels(Cell c, int roll, bool wreck) {
    for (float wx : {14.0f, 48.0f}) {
        c.Disc(wx, kH - 6.0f, 5.5f, wreck ? kSoot : kTyre);
        if (wreck) continue;
        c.Disc(wx, kH - 6.0f, 2.0f, kHub);
        const float a = roll * 0.785f;
        c.Dot(static_cast<int>(wx + 3.5f * std::cos(a)),
              static_cast<int>(kH - 6.0f + 3.5f * std::sin(a)), kHub);
    }
}

// The cab on the left: a window and a bonnet; the chassis under the bed.
void Cab(Cell c, Color32 body, Color32 dark, bool wreck) {
    const Color32 b = wreck ? kSoot : body, d = wreck ? kSoot : dark;
    c.Fill(4, kH - 22, 16, 12, b);  // the cab
    c.Fill(2, kH - 16, 4, 6, d);    // the bonnet
    if (!wreck) c.Fill(7, kH - 20, 7, 5, kGlass);
    c.Fill(2, kH - 11, 60, 3, d);  // the chassis
}

void Embers(Cell c) {
    c.Disc(24.0f, kH - 16.0f, 2.5f, kEmber);
    c.Disc(44.0f, kH - 20.0f, 1.5f, kEmber);
}

void TroopTruck(Cell c, int roll, bool wreck) {
    Cab(c, kOlive, kOliveDark, wreck);
    // The canvas over the bed, its ribs showing.
    c.Fill(21, kH - 30, 40, 19, wreck ? kSoot : kCanvas);
    if (!wreck)
        for (int x = 26; x < 60; x += 8) c.VLine(x, kH - 30, kH - 12, kCanvasDark);
    Wheels(c, roll, wreck);
    if (wreck) Embers(c);
}

void APC(Cell c, int roll, bool wreck, bool doorOpen) {
    const Color32 b = wreck ? kSoot : kArmour, d = wreck ? kSoot : kArmourDark;
    // One sloped armoured box, a slit for the driver.
    for (int row = 0; row < 22; ++row) {
        const int slope = row < 8 ? 8 - row : 0;
        c.HLine(3 + slope, 61, kH - 32 + row, row < 3 ? d : b);
    }
    if (!wreck) c.HLine(8, 14, kH - 27, kGlass);
    // The side door near the back.
    c.Fill(38, kH - 26, 12, 14, doorOpen ? kDoorDark : d);
    c.Fill(52, kH - 34, 4, 3, kSteel);  // the hatch ring
    Wheels(c, roll, wreck);
    if (wreck) Embers(c);
}

void APCPanel(Cell c) {
    // The door swung open, drawn in front of whoever leaves.
    c.Fill(26, kH - 26, 3, 14, kArmourDark);
    c.VLine(27, kH - 25, kH - 13, kArmour);
}

void ArtilleryTruck(Cell c, int roll, bool wreck) {
    Cab(c, kOlive, kOliveDark, wreck);
    c.Fill(21, kH - 16, 40, 6, wreck ? kSoot : kOliveDark);  // the flat bed
    Wheels(c, roll, wreck);
    if (wreck) Embers(c);
}

// The gun on the bed, its barrel raised to the left (it turns about its foot).
void ArtilleryGun(Cell c) {
    c.Fill(kW / 2 - 6, kH / 2 - 2, 12, 6, kSteel);
    c.Line(kW / 2 - 2, kH / 2 - 1, 8, kH / 2 - 12, kSteel);
    c.Line(kW / 2 - 2, kH / 2, 8, kH / 2 - 11, kSteel);
    c.Fill(6, kH / 2 - 14, 3, 4, kArmourDark);
}

// The dump truck: its bed tipped back by `tip` (0 to 1), the soldiers' dirt.
void DumpTruck(Cell c, int roll, bool wreck, float tip) {
    Cab(c, kRust, kRustDark, wreck);
    const Color32 b = wreck ? kSoot : kRust, d = wreck ? kSoot : kRustDark;
    const int lift = static_cast<int>(14.0f * tip);
    for (int x = 21; x < 61; ++x) {
        const int rise = static_cast<int>(lift * (61 - x) / 40.0f);
        c.VLine(x, kH - 26 - rise, kH - 12 - rise, x < 23 || x > 58 ? d : b);
    }
    Wheels(c, roll, wreck);
    if (wreck) Embers(c);
}

// The dump truck's drill, its point to the left: four turns, the same four
// bloody, then the wreck.
void Drill(Cell c, int turn, bool bloody, bool wreck) {
    const int cy = kH / 2;
    for (int x = 14; x < 34; ++x) {
        const int half = (x - 14) / 4;
        const Color32 col = wreck ? kSoot : ((x + turn) % 4 < 2 ? kSteel : kHub);
        c.VLine(x, cy - half, cy + half, col);
    }
    c.Fill(34, cy - 6, 6, 12, wreck ? kSoot : kRustDark);
    if (bloody) {
        c.Disc(20.0f, cy - 1.0f, 1.5f, Hex(0xa01010));
        c.Disc(26.0f, cy + 2.0f, 2.0f, Hex(0x801010));
    }
}

}  // namespace

Sheet MakeTrucks() {
    Sheet s("trucks", 10, 5, kW, kH);
    for (int i = 0; i < 2; ++i) TroopTruck(s.At(i, 0), i * 2, false);
    TroopTruck(s.At(2, 0), 0, true);
    s.Name("troop_truck", 0, 0, 3);
    for (int i = 0; i < 2; ++i) APC(s.At(i, 1), i * 2, false, false);
    APC(s.At(2, 1), 0, true, false);
    APC(s.At(3, 1), 0, false, true);
    s.Name("apc", 0, 1, 4);
    APCPanel(s.At(8, 1));
    s.Name("apc_panel", 8, 1);
    for (int i = 0; i < 2; ++i) ArtilleryTruck(s.At(i, 2), i * 2, false);
    ArtilleryTruck(s.At(2, 2), 0, true);
    s.Name("artillery_truck", 0, 2, 3);
    ArtilleryGun(s.At(8, 2));
    s.Name("artillery_gun", 8, 2);
    for (int i = 0; i < 2; ++i) DumpTruck(s.At(i, 3), i * 2, false, 0.0f);
    DumpTruck(s.At(2, 3), 0, true, 0.0f);
    for (int k = 0; k < 3; ++k) DumpTruck(s.At(3 + k, 3), 0, false, (k + 1) / 3.0f);
    s.Name("dump_truck", 0, 3, 6);
    for (int i = 0; i < 4; ++i) Drill(s.At(i, 4), i, false, false);
    for (int i = 0; i < 4; ++i) Drill(s.At(4 + i, 4), i, true, false);
    Drill(s.At(8, 4), 0, false, true);
    s.Name("dump_drill", 0, 4, 9);
    return s;
}

}  // namespace artgen
