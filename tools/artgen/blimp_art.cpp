// The enemy's airship and fixed guns, every part facing left.
//
// "blimp" (cells of 128 x 48): the balloon (whole, flashing white when hit,
// burning), the gondola's front and back halves (whole, and the wreck two
// cells along), and the frame of ropes and engines (alive, scorched, blown).
// "blimp_bits" (16 x 16): torn cloth, a sandbag, the balloon's pieces and the
// leaves of a gun's cover. "gun_placement" (48 x 32): the sandbagged base and
// its wreck, the gunner, and the chaingun's spinning, firing and wreck cells.
#include <algorithm>
#include <cmath>
#include <utility>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kFabric = Hex(0x8a8f6a);
constexpr Color32 kFabricDark = Hex(0x5e6347);
constexpr Color32 kFabricLight = Hex(0xb4b88f);
constexpr Color32 kStripe = Hex(0xa82020);
constexpr Color32 kFlash = Hex(0xf4f4ec);
constexpr Color32 kScorch = Hex(0x2e2620);
constexpr Color32 kEmber = Hex(0xd0541c);
constexpr Color32 kFlame = Hex(0xffc23a);
constexpr Color32 kWood = Hex(0x7a5232);
constexpr Color32 kWoodDark = Hex(0x4e3420);
constexpr Color32 kRope = Hex(0xc8b890);
constexpr Color32 kSteel = Hex(0x3c3c42);
constexpr Color32 kSteelLight = Hex(0x7c7c86);
constexpr Color32 kSand = Hex(0xb89c64);
constexpr Color32 kSandDark = Hex(0x7e6a40);
// The cover's green: (97, 112, 40).
constexpr Color32 kLeaf = Hex(0x617028);
constexpr Color32 kLeafLight = Hex(0x86993a);
constexpr Color32 kLeafDark = Hex(0x3e4818);
constexpr Color32 kShirt = Hex(0x5a6e3a);
constexpr Color32 kSkin = Hex(0xd8a878);
constexpr Color32 kHelmet = Hex(0x3e4a2a);

constexpr int kBW = 128, kBH = 48;

// The balloon: an oval with seams and a red band, fins at its tail (right).
// `look` 0 whole, 1 the hit's white flash, 2 burning.
void Balloon(Cell c, int look) {
    const float cx = 60.0f, cy = 24.0f, rx = 54.0f, ry = 20.0f;
    const Color32 main = look == 1 ? kFlash : (look == 2 ? kScorch : kFabric);
    const Color32 dark = look == 1 ? kFabricLight : (look == 2 ? kScorch : kFabricDark);
    // The fins.
    for (int k = 0; k < 12; ++k) {
        c.VLine(108 + k, static_cast<int>(cy) - 14 + k, static_cast<int>(cy) - 2, dark);
        c.VLine(108 + k, static_cast<int>(cy) + 2, static_cast<int>(cy) + 14 - k, dark);
    }
    for (int y = 0; y < kBH; ++y)
        for (int x = 0; x < kBW; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d = dx * dx + dy * dy;
            if (d > 1.0f) continue;
            Color32 col = dy < -0.5f && look != 2 ? (look == 1 ? kFlash : kFabricLight) : main;
            if (d > 0.8f) col = dark;
            // The seams run round it.
            if (look != 1 && (x % 18) == 0) col = dark;
            c.Dot(x, y, col);
        }
    if (look == 0) {
        for (int y = 17; y <= 30; ++y) {
            const float dy = (y + 0.5f - cy) / ry;
            const int half = static_cast<int>(rx * std::sqrt(std::max(0.0f, 1.0f - dy * dy)));
            c.Fill(static_cast<int>(cx) + half / 3, y, 5, 1, kStripe);
        }
    }
    if (look == 2) {
        // Flames licking up through the burning cloth.
        for (int k = 0; k < 9; ++k) {
            const float fx = 14.0f + 11.0f * k, fy = 10.0f + 6.0f * std::sin(k * 1.7f);
            c.Disc(fx, fy + 6.0f, 5.0f, kEmber);
            c.Disc(fx, fy + 4.0f, 3.0f, kFlame);
        }
        for (int x = 20; x < 100; x += 7) c.Line(x, 30, x + 4, 40, kEmber);
    }
}

// One half of the gondola: a cabin 48 wide and 16 high on the cell's floor.
void Gondola(Cell c, bool front, bool wreck) {
    const int x0 = 40, x1 = 88, top = kBH - 16, bottom = kBH - 1;
    if (!front) {
        c.Fill(x0, top, x1 - x0 + 1, 16, wreck ? kScorch : kWoodDark);
        if (!wreck)
            for (int x = x0 + 6; x < x1; x += 10) c.Fill(x, top + 4, 5, 4, Hex(0x9fc8d8));
        return;
    }
    if (wreck) {
        // Charred planks, broken short.
        for (int x = x0; x <= x1; x += 6) c.VLine(x, bottom - 4 - (x * 7) % 9, bottom, kScorch);
        c.HLine(x0, x1 - 10, bottom, kWoodDark);
        c.Disc(58.0f, bottom - 3.0f, 2.0f, kEmber);
        return;
    }
    // The rail and the planks below the windows.
    c.Fill(x0, top + 9, x1 - x0 + 1, 7, kWood);
    c.HLine(x0, x1, top + 9, Hex(0xa0724a));
    c.HLine(x0, x1, top, kWoodDark);
    for (int x = x0; x <= x1; x += 8) c.VLine(x, top, top + 15, kWoodDark);
    c.HLine(x0, x1, bottom, kSteel);
}

// The frame: the ropes from the gondola to the balloon, two engine pods with
// their propellers, the gondola's floor. `look` 0 alive, 1 scorched, 2 the
// debris left once it blew up.
void Frame(Cell c, int look) {
    if (look == 2) {
        for (int k = 0; k < 8; ++k)
            c.Fill(30 + 9 * k, kBH - 3 - (k % 3), 6, 3 + (k % 3), k % 2 ? kScorch : kSteel);
        c.Disc(64.0f, kBH - 4.0f, 3.0f, kEmber);
        return;
    }
    const Color32 rope = look == 1 ? kScorch : kRope;
    const int top = kBH - 16;
    for (auto [x0, x1] :
         {std::pair{42, 22}, std::pair{56, 46}, std::pair{72, 78}, std::pair{86, 100}})
        c.Line(x0, top, x1, 0, rope);
    for (float px : {26.0f, 102.0f}) {
        c.Disc(px, top + 4.0f, 5.0f, look == 1 ? kScorch : kSteel);
        c.Disc(px - 1.0f, top + 3.0f, 2.0f, kSteelLight);
        c.VLine(static_cast<int>(px) + 6, top - 3, top + 11, kSteelLight);
        c.Line(static_cast<int>(px), top + 4, static_cast<int>(px) < 64 ? 40 : 88, top + 8, rope);
    }
}

constexpr int kGW = 48, kGH = 32;

// The sandbag wall the gun stands behind, or its scattered wreck.
void GunBase(Cell c, bool wreck) {
    if (wreck) {
        for (int k = 0; k < 7; ++k)
            c.Fill(4 + 6 * k, kGH - 4 - (k * 5) % 3, 6, 4, k % 2 ? kSandDark : kScorch);
        c.Disc(24.0f, kGH - 5.0f, 2.0f, kEmber);
        return;
    }
    for (int layer = 0; layer < 3; ++layer) {
        const int y = kGH - 5 - 5 * layer, shift = (layer % 2) * 4;
        for (int x = 2 + shift + layer * 3; x + 9 < kGW - 2 - layer * 3; x += 10) {
            c.Fill(x, y, 9, 5, kSand);
            c.HLine(x, x + 8, y + 4, kSandDark);
            c.VLine(x + 8, y, y + 4, kSandDark);
        }
    }
}

// The gunner crouched behind the gun, helmeted, facing left.
void Gunner(Cell c) {
    const int feet = kGH - 1;
    c.Fill(27, feet - 16, 7, 9, kShirt);
    c.Fill(28, feet - 22, 6, 6, kSkin);
    c.Fill(27, feet - 24, 8, 3, kHelmet);
    c.Fill(22, feet - 13, 6, 3, kShirt);
}

// The chaingun on its tripod: `spin` turns its barrels; `flash` fires.
void Chaingun(Cell c, int spin, bool flash, bool wreck) {
    const int y = kGH - 8;
    if (wreck) {
        c.Line(16, y + 6, 30, y + 2, kScorch);
        c.Fill(26, y, 6, 4, kScorch);
        return;
    }
    c.Line(26, y + 3, 22, kGH - 1, kSteel);
    c.Line(28, y + 3, 32, kGH - 1, kSteel);
    c.Fill(22, y - 3, 10, 6, kSteel);
    for (int b = 0; b < 3; ++b)
        c.HLine(6, 22, y - 2 + b * 2, (b + spin) % 3 == 0 ? kSteelLight : kSteel);
    if (flash) {
        c.Disc(4.0f, y, 3.0f, kFlame);
        c.Dot(1, y, kFlash);
    }
}

}  // namespace

Sheet MakeBlimp() {
    Sheet s("blimp", 3, 4, kBW, kBH);
    // Row 0: the balloon: whole (0), hit (1, at x 128), burning (2).
    for (int k = 0; k < 3; ++k) Balloon(s.At(k, 0), k);
    s.Name("blimp_balloon", 0, 0, 2);
    s.Name("blimp_balloon_burning", 2, 0);
    // Rows 1 and 2: the gondola's front and back halves; the wreck at x 256.
    for (int row : {1, 2}) {
        Gondola(s.At(0, row), row == 1, false);
        Gondola(s.At(1, row), row == 1, false);
        Gondola(s.At(2, row), row == 1, true);
    }
    s.Name("blimp_gondola_front", 0, 1, 3);
    s.Name("blimp_gondola_back", 0, 2, 3);
    // Row 3: the frame: alive, shot down, blown up.
    for (int k = 0; k < 3; ++k) Frame(s.At(k, 3), k);
    s.Name("blimp_frame", 0, 3, 3);
    return s;
}

Sheet MakeBlimpBits() {
    Sheet s("blimp_bits", 10, 1);
    // Torn cloth, two shapes.
    s.At(0, 0).Fill(5, 6, 6, 4, kFabric);
    s.At(0, 0).Line(5, 6, 10, 9, kFabricDark);
    s.At(1, 0).Fill(6, 5, 4, 6, kFabricLight);
    s.At(1, 0).Dot(7, 7, kStripe);
    s.Name("blimp_cloth_1", 0, 0);
    s.Name("blimp_cloth_2", 1, 0);
    // A sandbag on its rope.
    s.At(2, 0).VLine(8, 0, 5, kRope);
    s.At(2, 0).Disc(8.0f, 10.0f, 4.5f, kSand);
    s.At(2, 0).HLine(5, 11, 13, kSandDark);
    s.Name("blimp_sandbag", 2, 0);
    // The balloon's pieces: crumpled cloth lying on the ground.
    for (int k = 0; k < 3; ++k) {
        Cell c = s.At(3 + k, 0);
        c.Fill(1 + k, 10, 14 - 2 * k, 6, kScorch);
        c.Fill(3 + k, 8, 8, 3, kFabricDark);
        c.Dot(6 + k, 12, kEmber);
    }
    s.Name("blimp_gib_1", 3, 0);
    s.Name("blimp_gib_2", 4, 0);
    s.Name("blimp_gib_3", 5, 0);
    // The cover's leaves: two heaps of fronds.
    for (int k = 0; k < 2; ++k) {
        Cell c = s.At(6 + k, 0);
        c.Disc(8.0f, 8.0f, 7.0f, kLeaf);
        for (int f = 0; f < 5; ++f)
            c.Line(8, 8, 1 + 3 * f + k, f % 2 ? 1 : 14, f % 2 ? kLeafLight : kLeafDark);
    }
    s.Name("camo_leaves_a", 6, 0);
    s.Name("camo_leaves_b", 7, 0);
    // The bits a falling leaf sheds.
    s.At(8, 0).Fill(6, 7, 4, 2, kLeaf);
    s.At(9, 0).Fill(7, 6, 2, 4, kLeafLight);
    s.Name("camo_bit_1", 8, 0);
    s.Name("camo_bit_2", 9, 0);
    return s;
}

Sheet MakeGunPlacement() {
    Sheet s("gun_placement", 14, 3, kGW, kGH);
    GunBase(s.At(0, 0), false);
    GunBase(s.At(1, 0), false);
    GunBase(s.At(2, 0), true);
    s.Name("gun_base", 0, 0, 3);
    Gunner(s.At(0, 1));
    s.Name("gun_gunner", 0, 1);
    // The chaingun: spinning (0-3), firing (4-7), turning (8-12, as it
    // stands: the gun never turns) and its wreck (13).
    for (int k = 0; k < 4; ++k) Chaingun(s.At(k, 2), k, false, false);
    for (int k = 0; k < 4; ++k) Chaingun(s.At(4 + k, 2), k, k % 2 == 0, false);
    for (int k = 0; k < 5; ++k) Chaingun(s.At(8 + k, 2), 0, false, false);
    Chaingun(s.At(13, 2), 0, false, true);
    s.Name("gun_barrel", 0, 2, 14);
    return s;
}

}  // namespace artgen
