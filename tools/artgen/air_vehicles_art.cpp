// The enemy's aircraft, on one sheet of 64 x 40 cells, every part facing
// left: the troop helicopter's body (three flying cells, five turn cells, the
// wreck on cell 9), its main and tail rotors, the bomb rack (full, four
// bombs gone, five reload cells), the bomb and the door its soldiers drop
// from (five turn cells, the wreck, seven opening cells).
#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kBody = Hex(0x4f5a3a);
constexpr Color32 kBodyDark = Hex(0x333b25);
constexpr Color32 kBodyLight = Hex(0x76835a);
constexpr Color32 kGlass = Hex(0x8fc4d8);
constexpr Color32 kGlassShine = Hex(0xd8f0f8);
constexpr Color32 kSteel = Hex(0x3a3a40);
constexpr Color32 kSteelLight = Hex(0x7a7a84);
constexpr Color32 kSoot = Hex(0x1a1614);
constexpr Color32 kEmber = Hex(0xc8501e);
constexpr Color32 kFlame = Hex(0xffc040);
constexpr Color32 kBomb = Hex(0x2a2e22);
constexpr Color32 kRed = Hex(0xb01818);

constexpr int kW = 64, kH = 40;

// The body side-on (`squeeze` 1) or turned toward us (down to 0.3); `bob`
// lifts it a pixel as it flies.
void Body(Cell c, float squeeze, int bob, bool wreck) {
    const float cx = kW / 2.0f, cy = kH - 16.0f - bob;
    const float rx = 17.0f * squeeze + 4.0f, ry = 9.0f;
    const Color32 body = wreck ? kSoot : kBody, dark = wreck ? kSoot : kBodyDark;
    // The tail boom, out to the right, and its fin.
    const int boomEnd = static_cast<int>(cx + 28.0f * squeeze);
    c.Fill(static_cast<int>(cx), static_cast<int>(cy) - 4, boomEnd - static_cast<int>(cx), 4, dark);
    c.Fill(boomEnd - 3, static_cast<int>(cy) - 10, 3, 7, dark);
    // The cabin: an oval, lighter along its top.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) c.Dot(x, y, dy < -0.55f && !wreck ? kBodyLight : body);
        }
    if (!wreck) {
        // The cockpit's glass at the nose (left).
        const float gx = cx - rx * 0.62f;
        c.Disc(gx, cy - 1.0f, 4.5f * std::max(0.5f, squeeze), kGlass);
        c.Dot(static_cast<int>(gx) - 1, static_cast<int>(cy) - 3, kGlassShine);
        // The rotor mast.
        c.Fill(static_cast<int>(cx) - 1, static_cast<int>(cy - ry) - 3, 3, 3, kSteel);
        // A red star on the flank.
        c.Disc(cx + 3.0f * squeeze, cy + 1.0f, 1.8f, kRed);
    } else {
        c.Disc(cx - 4.0f, cy, 3.0f, kEmber);
        c.Disc(cx + 6.0f, cy - 2.0f, 2.0f, kFlame);
        c.Line(static_cast<int>(cx) - 10, static_cast<int>(cy) + 4, static_cast<int>(cx) + 8,
               static_cast<int>(cy) - 5, kEmber);
    }
    // Skids.
    const int sy = kH - 3 - bob;
    const int s0 = static_cast<int>(cx - rx * 0.8f), s1 = static_cast<int>(cx + rx * 0.7f);
    c.HLine(s0, s1, sy, wreck ? kSoot : kSteel);
    c.VLine(s0 + 4, static_cast<int>(cy + ry) - 1, sy, kSteel);
    c.VLine(s1 - 4, static_cast<int>(cy + ry) - 1, sy, kSteel);
}

// The main rotor, a blur of blades across the cell, in two positions.
void Rotor(Cell c, int frame) {
    const int y = kH / 2;
    if (frame == 0) {
        c.HLine(2, kW - 3, y, kSteel);
        c.HLine(10, kW - 11, y - 1, kSteelLight);
    } else {
        c.HLine(12, kW - 13, y, kSteel);
        c.HLine(kW / 2 - 3, kW / 2 + 3, y - 1, kSteelLight);
    }
    c.Fill(kW / 2 - 2, y - 1, 4, 3, kSteel);
}

void TailRotor(Cell c, int frame) {
    const float cx = kW / 2.0f, cy = kH / 2.0f;
    if (frame == 0)
        c.VLine(static_cast<int>(cx), static_cast<int>(cy) - 6, static_cast<int>(cy) + 6, kSteel);
    else
        c.Line(static_cast<int>(cx) - 4, static_cast<int>(cy) - 4, static_cast<int>(cx) + 4,
               static_cast<int>(cy) + 4, kSteelLight);
    c.Disc(cx, cy, 1.2f, kSteel);
}

// One bomb, nose to the left.
void Bomb(Cell c, float cx, float cy) {
    c.Fill(static_cast<int>(cx) - 3, static_cast<int>(cy) - 1, 6, 3, kBomb);
    c.Dot(static_cast<int>(cx) - 4, static_cast<int>(cy), kBomb);
    c.VLine(static_cast<int>(cx) + 3, static_cast<int>(cy) - 2, static_cast<int>(cy) + 2, kSteel);
}

// The rack under the body with `left` of its four bombs (the reload cells show
// them sliding back into place: `reload` 1 to 5).
void Rack(Cell c, int left, int reload) {
    const int y = kH / 2;
    c.HLine(kW / 2 - 30, kW / 2 + 28, y - 2, kSteel);
    // The slots in the order the bombs leave: -27, +25, -16, +14 from the middle.
    const float slots[4] = {-27.0f, 25.0f, -16.0f, 14.0f};
    for (int i = 0; i < 4; ++i) {
        const bool there = reload > 0 ? i < reload - 1 || reload == 5 : i >= 4 - left;
        if (there) Bomb(c, kW / 2.0f + slots[i], static_cast<float>(y));
    }
}

// The door: turned (`squeeze`), wrecked, or opened by `open` (0 to 1).
void Door(Cell c, float squeeze, bool wreck, float open) {
    const int half = std::max(2, static_cast<int>(6.0f * squeeze));
    const int x0 = kW / 2 - half;
    c.Fill(x0, kH - 8, 2 * half, 8, wreck ? kSoot : kBodyDark);
    if (wreck) {
        c.Dot(kW / 2, kH - 4, kEmber);
        return;
    }
    const int gap = static_cast<int>(2.0f * half * open);
    if (gap > 0) c.Fill(x0, kH - 7, gap, 6, kSoot);
    c.VLine(x0 + gap, kH - 8, kH - 1, kSteelLight);
}

}  // namespace

Sheet MakeAirVehicles() {
    Sheet s("air_vehicles", 13, 4, kW, kH);
    // Row 0: the body: flying (0-2), turning (3-7), the wreck (9).
    for (int i = 0; i < 3; ++i) Body(s.At(i, 0), 1.0f, i == 1 ? 1 : 0, false);
    for (int k = 0; k < 5; ++k) Body(s.At(3 + k, 0), 1.0f - 0.17f * k, 0, false);
    Body(s.At(8, 0), 0.3f, 0, false);
    Body(s.At(9, 0), 1.0f, 0, true);
    s.Name("kopter_body", 0, 0, 10);
    // Row 1: the main rotor (0-1), the tail rotor (2-3) and the bomb (4).
    for (int f = 0; f < 2; ++f) Rotor(s.At(f, 1), f);
    s.Name("kopter_rotor", 0, 1, 2);
    for (int f = 0; f < 2; ++f) TailRotor(s.At(2 + f, 1), f);
    s.Name("kopter_tail_rotor", 2, 1, 2);
    Bomb(s.At(4, 1), kW / 2.0f, kH / 2.0f);
    s.Name("kopter_bomb", 4, 1);
    // Row 2: the rack: full (0), after each of the four bombs (1-4), reloading (5-9).
    for (int k = 0; k < 5; ++k) Rack(s.At(k, 2), 4 - k, 0);
    for (int r = 0; r < 5; ++r) Rack(s.At(5 + r, 2), 0, r + 1);
    s.Name("kopter_rack", 0, 2, 10);
    // Row 3: the door: turning (0-4), the wreck (5), opening and closing (6-12).
    for (int k = 0; k < 5; ++k) Door(s.At(k, 3), 1.0f - 0.17f * k, false, 0.0f);
    Door(s.At(5, 3), 1.0f, true, 0.0f);
    for (int i = 0; i < 7; ++i)
        Door(s.At(6 + i, 3), 1.0f, false, i <= 3 ? i / 3.0f : (6 - i) / 3.0f);
    s.Name("kopter_door", 0, 3, 13);
    return s;
}

}  // namespace artgen
