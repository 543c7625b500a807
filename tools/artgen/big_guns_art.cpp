// The giant tank and the drill carrier, every part facing left.
//
// "big_tank" (cells of 128 x 64): the big tank's hull (rolling 0-2, turning
// 3-7, the wreck 8) and the massive gun (turning 0-4, the wreck 5, the mortar
// rising, firing and sinking 6-12). "big_tank_bits" (48 x 24): the minigun's
// front and back barrels (turning 0-4, the wreck 5, spinning 6-9, firing
// 10-13), the hatch's four frames and the captain in his cap. "drill_carrier"
// (64 x 64): the carrier's body (closed, the hatch opening 1-3, throwing 4-5,
// the wrecks 6-7), the drill bit (two frames, then bloody), its tracks.
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kArmour = Hex(0x56603a);
constexpr Color32 kArmourDark = Hex(0x3a4226);
constexpr Color32 kArmourLight = Hex(0x7a8652);
constexpr Color32 kTrack = Hex(0x2a2a2e);
constexpr Color32 kWheel = Hex(0x4a4a50);
constexpr Color32 kSteel = Hex(0x6e6e78);
constexpr Color32 kSteelDark = Hex(0x3c3c44);
constexpr Color32 kScorch = Hex(0x2c2622);
constexpr Color32 kEmber = Hex(0xd0541c);
constexpr Color32 kFlame = Hex(0xffc23a);
constexpr Color32 kRust = Hex(0x8a4a22);
constexpr Color32 kDrill = Hex(0xb8b8c0);
constexpr Color32 kBlood = Hex(0x9a1010);
constexpr Color32 kSkin = Hex(0xd8a878);
constexpr Color32 kCap = Hex(0x6a2020);

// The hull: long tracks under a sloped body, the wheels turning with `roll`;
// `squash` narrows it while it turns (0 full, 4 end on).
void Hull(Cell c, int roll, int squash, bool wreck) {
    const int w = 120 - 22 * squash, x0 = (128 - w) / 2;
    const Color32 body = wreck ? kScorch : kArmour, dark = wreck ? kScorch : kArmourDark;
    c.Fill(x0, 44, w, 20, wreck ? kScorch : kTrack);
    for (int k = 0; k < w / 14; ++k)
        c.Disc(x0 + 8.0f + 14.0f * k, 54.0f, 5.0f, wreck ? kRust : kWheel);
    for (int x = x0 + (roll % 3) * 3; x < x0 + w; x += 9) c.VLine(x, 44, 46, kSteelDark);
    c.Fill(x0 + 6, 28, w - 12, 16, body);
    c.HLine(x0 + 6, x0 + w - 7, 28, wreck ? kRust : kArmourLight);
    c.Line(x0, 44, x0 + 10, 28, dark);
    for (int x = x0 + 14; x < x0 + w - 10; x += 18) c.Fill(x, 34, 10, 4, dark);
    if (wreck) {
        c.Disc(40.0f, 30.0f, 5.0f, kEmber);
        c.Disc(42.0f, 28.0f, 3.0f, kFlame);
        c.Disc(86.0f, 32.0f, 4.0f, kEmber);
    }
}

// The massive gun's housing; `mortar` 0 shut, 1-7 the mortar tube rising out of
// its roof, flashing at 4 and sinking back.
void Gun(Cell c, int squash, bool wreck, int mortar) {
    const int w = 72 - 12 * squash, x0 = 64 - w / 2;
    const Color32 body = wreck ? kScorch : kArmour;
    c.Fill(x0, 40, w, 24, body);
    c.Fill(x0 + 6, 34, w - 12, 6, wreck ? kScorch : kArmourDark);
    c.HLine(x0, x0 + w - 1, 40, wreck ? kRust : kArmourLight);
    if (wreck) {
        c.Disc(60.0f, 48.0f, 6.0f, kEmber);
        return;
    }
    if (mortar > 0) {
        const int rise = mortar <= 4 ? mortar * 4 : (8 - mortar) * 4;
        c.Fill(74, 34 - rise, 10, rise + 2, kSteel);
        c.HLine(74, 83, 34 - rise, kSteelDark);
        if (mortar == 4 || mortar == 5) {
            c.Disc(79.0f, 30.0f - rise, 5.0f, kFlame);
            c.Disc(79.0f, 28.0f - rise, 3.0f, Hex(0xfff4c0));
        }
    }
}

// A minigun barrel pointing left from its pivot at the right edge.
void Barrel(Cell c, bool back, int squash, bool wreck, int spin, bool firing) {
    const Color32 steel = wreck ? kScorch : (back ? kSteelDark : kSteel);
    const int len = 44 - 6 * squash;
    c.Fill(47 - len, 9, len, 6, steel);
    c.Fill(40, 7, 8, 10, back ? kArmourDark : kArmour);
    if (!wreck)
        for (int x = 47 - len + (spin % 4) * 2; x < 40; x += 8) c.VLine(x, 9, 14, kTrack);
    if (firing && spin % 2 == 0) {
        c.Disc(4.0f, 12.0f, 4.0f, kFlame);
        c.Disc(3.0f, 12.0f, 2.0f, Hex(0xfff4c0));
    }
}

void Hatch(Cell c, int frame) {
    c.Fill(16, 18, 16, 6, kArmourDark);
    // The lid swings up and back.
    const int lift = frame * 4;
    c.Fill(16 + frame * 2, 16 - lift, 16 - frame * 3, 3, kArmourLight);
}

void Captain(Cell c) {
    c.Fill(19, 12, 10, 12, kArmourDark);
    c.Disc(24.0f, 8.0f, 4.0f, kSkin);
    c.Fill(19, 2, 10, 4, kCap);
    c.HLine(17, 30, 5, Hex(0x2a1010));
    c.Dot(22, 8, kTrack);
    c.HLine(22, 26, 10, Hex(0x7a3a2a));
}

// The drill carrier's body: a squat armoured box with a hatch in its face;
// `hatch` 0 shut to 3 fully open, `push` a soldier leaving (1 or 2).
void Carrier(Cell c, int hatch, int push, bool wreck) {
    const Color32 body = wreck ? kScorch : Hex(0x6a5a3a), dark = wreck ? kScorch : Hex(0x4a3e28);
    c.Fill(6, 14, 52, 42, body);
    c.Fill(4, 54, 56, 10, kTrack);
    for (int x = 8; x < 58; x += 10) c.Disc(x + 1.0f, 59.0f, 3.0f, kWheel);
    c.HLine(6, 57, 14, wreck ? kRust : Hex(0x8e7a52));
    for (int y = 20; y < 52; y += 10) c.HLine(8, 55, y, dark);
    c.Fill(20, 24, 24, 24, dark);
    if (hatch > 0) {
        c.Fill(20, 24, 24, 6 * hatch + 6, kTrack);
        c.Fill(20, 24 + 6 * hatch, 24, 3, Hex(0x8e7a52));
    }
    if (push > 0) {
        c.Disc(32.0f, 34.0f - 4.0f * push, 4.0f, kSkin);
        c.Fill(28, 38 - 4 * push, 8, 8, Hex(0x5a6e3a));
    }
    if (wreck) {
        c.Disc(24.0f, 20.0f, 5.0f, kEmber);
        c.Disc(40.0f, 24.0f, 4.0f, kFlame);
    }
}

void DrillBit(Cell c, int turn, bool bloody) {
    // A cone up from the body's roof, its thread turning.
    for (int y = 0; y < 26; ++y) {
        const int half = 2 + y * 12 / 26;
        c.HLine(32 - half, 31 + half, 63 - 26 + y, kDrill);
    }
    for (int y = 2 + turn * 3; y < 26; y += 6)
        c.HLine(32 - (2 + y * 12 / 26), 31 + (2 + y * 12 / 26), 63 - 26 + y, kSteelDark);
    if (bloody)
        for (int k = 0; k < 6; ++k) c.Disc(28.0f + (k * 7) % 9, 42.0f + 3.0f * k, 1.5f, kBlood);
}

void Tracks(Cell c, int turn) {
    for (int x = 4 + turn * 4; x < 60; x += 8) c.VLine(x, 54, 63, kSteelDark);
}

}  // namespace

Sheet MakeBigTank() {
    Sheet s("big_tank", 13, 2, 128, 64);
    for (int k = 0; k < 3; ++k) Hull(s.At(k, 0), k, 0, false);
    for (int k = 0; k < 5; ++k) Hull(s.At(3 + k, 0), 0, k, false);
    Hull(s.At(8, 0), 0, 0, true);
    s.Name("big_tank_hull", 0, 0, 9);
    for (int k = 0; k < 5; ++k) Gun(s.At(k, 1), k, false, 0);
    Gun(s.At(5, 1), 0, true, 0);
    for (int k = 1; k <= 7; ++k) Gun(s.At(5 + k, 1), 0, false, k);
    s.Name("massive_gun", 0, 1, 13);
    return s;
}

Sheet MakeBigTankBits() {
    Sheet s("big_tank_bits", 14, 4, 48, 24);
    for (int row = 0; row < 2; ++row) {
        const bool back = row == 1;
        for (int k = 0; k < 5; ++k) Barrel(s.At(k, row), back, k, false, 0, false);
        Barrel(s.At(5, row), back, 0, true, 0, false);
        for (int k = 0; k < 4; ++k) Barrel(s.At(6 + k, row), back, 0, false, k, false);
        for (int k = 0; k < 4; ++k) Barrel(s.At(10 + k, row), back, 0, false, k, true);
    }
    s.Name("minigun_front", 0, 0, 14);
    s.Name("minigun_back", 0, 1, 14);
    for (int k = 0; k < 4; ++k) Hatch(s.At(k, 2), k);
    s.Name("big_hatch", 0, 2, 4);
    Captain(s.At(0, 3));
    s.Name("captain", 0, 3);
    return s;
}

Sheet MakeDrillCarrier() {
    Sheet s("drill_carrier", 8, 4, 64, 64);
    Carrier(s.At(0, 0), 0, 0, false);
    for (int k = 1; k <= 3; ++k) Carrier(s.At(k, 0), k, 0, false);
    Carrier(s.At(4, 0), 3, 1, false);
    Carrier(s.At(5, 0), 3, 2, false);
    Carrier(s.At(6, 0), 0, 0, true);
    Carrier(s.At(7, 0), 3, 0, true);
    s.Name("drill_carrier_body", 0, 0, 8);
    for (int k = 0; k < 2; ++k) DrillBit(s.At(k, 1), k, false);
    for (int k = 0; k < 2; ++k) DrillBit(s.At(k, 2), k, true);
    s.Name("drill_bit", 0, 1, 2);
    s.Name("drill_bit_bloody", 0, 2, 2);
    for (int k = 0; k < 2; ++k) Tracks(s.At(k, 3), k);
    s.Name("drill_tracks", 0, 3, 2);
    return s;
}

}  // namespace artgen
