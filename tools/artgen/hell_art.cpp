// The hell's creatures: the undead soldier's own rows (rising from the ground,
// and the summoning poses of a soldier held in a portal), the hell dog's own
// cells (eating, spitting an egg, growing out of one), and the egg itself.
// Cells are 32 by 32 pixels, the figure's feet on the cell's bottom rows,
// facing right.

#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kClear = Hex(0x000000, 0);
constexpr Color32 kBone = Hex(0xe6dfca);
constexpr Color32 kBoneShade = Hex(0xa49c86);
constexpr Color32 kRags = Hex(0x5e4a36);
constexpr Color32 kEye = Hex(0xff3a12);
constexpr Color32 kFur = Hex(0x8e1c10);
constexpr Color32 kFurDark = Hex(0x561008);
constexpr Color32 kEgg = Hex(0xc8a890);
constexpr Color32 kBlood = Hex(0xa01010);
constexpr Color32 kMagic = Hex(0xff6a2a);

void Clear(Cell c) {
    c.Fill(0, 0, c.width(), c.height(), kClear);
}

// A skeleton soldier; `rise` 0 lies flat, 1 stands; `arms` raises the arms
// (0 down, 1 straight up).
void Skeleton(Cell c, float rise, float arms) {
    Clear(c);
    const int feetY = 31;
    if (rise < 0.25f) {
        // Lying on his back, head to the left.
        const int y = feetY - 2;
        c.Fill(8, y - 2, 5, 4, kBone);
        c.Dot(9, y - 1, kEye);
        c.HLine(13, 22, y, kBone);
        for (int x = 14; x <= 19; x += 2) c.VLine(x, y - 2, y - 1, kBoneShade);
        c.Fill(15, y + 1, 6, 1, kRags);
        c.HLine(22, 27, y + 1, kBone);
        c.HLine(22, 27, y - 1, kBoneShade);
        return;
    }
    // Sitting up, then standing: the hip rises, the back straightens.
    const float k = std::clamp((rise - 0.25f) / 0.75f, 0.0f, 1.0f);
    const int hipY = feetY - 2 - static_cast<int>(std::lround(8.0f * k));
    const int lean = static_cast<int>(std::lround(6.0f * (1.0f - k)));
    const int neckX = 16 + lean, neckY = hipY - 9;
    c.Line(14, feetY, 15, hipY, kBone);  // legs
    c.Line(18, feetY, 17, hipY, kBone);
    c.Fill(14, hipY - 1, 5, 2, kRags);
    c.Line(16, hipY, neckX, neckY, kBone);  // spine
    for (int r = 1; r <= 3; ++r) {
        const int ry = hipY - 2 * r - 1;
        const int rx = 16 + (lean * (2 * r + 1)) / 9;
        c.HLine(rx - 2, rx + 2, ry, kBoneShade);
    }
    c.Fill(neckX - 2, neckY - 5, 5, 5, kBone);  // skull
    c.Dot(neckX + 1, neckY - 3, kEye);
    const int handY = neckY + 6 - static_cast<int>(std::lround(14.0f * arms));
    c.Line(neckX, neckY + 1, neckX + 4, handY, kBone);
    c.Line(neckX, neckY + 1, neckX - 3, handY + 1, kBone);
}

// The undead soldier's rows: rising (columns 0 to 13 of the eleventh row) and
// the summoning poses for a portal below, above and beside him (the twelfth,
// fourteenth and sixteenth rows).
void UndeadRowsOn(Sheet& s) {
    for (int col = 0; col <= 13; ++col)
        Skeleton(s.At(col, 9), static_cast<float>(col) / 13.0f, 0.0f);
    const int summonRows[] = {10, 12, 14};
    for (int k = 0; k < 3; ++k)
        for (int col = 0; col <= 14; ++col) {
            const float a = std::min(1.0f, static_cast<float>(col) / 8.0f);
            Cell c = s.At(col, summonRows[k]);
            Skeleton(c, 1.0f, a);
            // The portal's glow clinging to him.
            const int glowY = k == 1 ? 4 : 30;
            for (int x = 10 + col % 3; x < 24; x += 3) c.Dot(x, glowY, kMagic);
        }
}

// A red hound: `open` opens the jaws, `head` lowers the head (0 up, 1 to the
// ground), `crouch` lowers the body.
void Hound(Cell c, float open, float head, int crouch, float size = 1.0f) {
    Clear(c);
    auto S = [&](float v) { return static_cast<int>(std::lround(v * size)); };
    const int base = 31, bodyY = base - S(7) + crouch;
    const int x0 = 16 - S(8);
    c.Fill(x0, bodyY - S(4), S(13), S(5), kFur);
    c.HLine(x0, x0 + S(12), bodyY + 1, kFurDark);
    c.VLine(x0 + 1, bodyY, base, kFurDark);  // legs
    c.VLine(x0 + 3, bodyY, base, kFur);
    c.VLine(x0 + S(10), bodyY, base, kFurDark);
    c.VLine(x0 + S(12), bodyY, base, kFur);
    c.Line(x0, bodyY - S(3), x0 - S(3), bodyY - S(6), kFurDark);  // tail
    const int hx = x0 + S(12), hy = bodyY - S(5) + static_cast<int>(std::lround(S(6) * head));
    c.Fill(hx, hy - S(2), S(5), S(4), kFur);
    c.Dot(hx + S(3), hy - 1, kEye);
    c.Dot(hx + 1, hy - S(3), kFurDark);  // ear
    const int jaw = static_cast<int>(std::lround(3.0f * open));
    c.HLine(hx + S(2), hx + S(6), hy + S(2) + jaw, kFurDark);
}

void Egg(Cell c, float cx, float cy, float crack) {
    c.Disc(cx, cy, 3.5f, kEgg);
    c.Dot(static_cast<int>(cx) - 1, static_cast<int>(cy) - 2, Hex(0xf0dcc8));
    c.Dot(static_cast<int>(cx) + 1, static_cast<int>(cy) + 1, kBlood);
    if (crack > 0.0f)
        c.Line(static_cast<int>(cx) - 3, static_cast<int>(cy), static_cast<int>(cx) + 3,
               static_cast<int>(cy) - 1, kBlood);
}

// The hell dog's cells: eating (columns 15 to 19 of the second row), spitting
// an egg (columns 0 to 10 of the eighth) and growing out of an egg (columns 0
// to 8 of the tenth).
void HellDogRowsOn(Sheet& s) {
    for (int col = 15; col <= 19; ++col) {
        const int f = col - 15;
        Cell c = s.At(col, 1);
        Hound(c, f == 3 ? 1.0f : 0.3f, 1.0f, 1);
        c.Fill(26, 29, 4, 2, kBlood);  // the carcass under its jaws
    }
    for (int col = 0; col <= 10; ++col) {
        const float retch = static_cast<float>(col) / 10.0f;
        Cell c = s.At(col, 7);
        Hound(c, retch, 0.3f - 0.3f * retch, col >= 6 ? 1 : 0);
        if (col >= 8) Egg(c, 29.0f, 14.0f - static_cast<float>(col - 8) * 2.0f, 0.0f);
    }
    for (int col = 0; col <= 8; ++col) {
        Cell c = s.At(col, 9);
        const float grow = static_cast<float>(col) / 8.0f;
        if (col < 3) {
            Clear(c);
            Egg(c, 16.0f, 27.0f, static_cast<float>(col));
        } else {
            Hound(c, 0.2f, 0.5f, 0, 0.5f + 0.5f * grow);
            if (col < 5) c.Fill(10, 29, 10, 2, kEgg);  // the shell about its feet
        }
    }
}

// The devil: red skin, horns, a black goatee. `fade` 0..1 draws him only in
// part (the fade-in), `laugh` throws the head back, `lie` lays him down.
constexpr Color32 kDevil = Hex(0xc42a1a);
constexpr Color32 kDevilDark = Hex(0x7a1208);
constexpr Color32 kHorn = Hex(0xf0e6c8);

void Devil(Cell c, int stride, float laugh, bool lie, float fade) {
    Clear(c);
    auto dot = [&](int x, int y, Color32 col) {
        // The fade shows a growing share of the pixels, in a fixed pattern.
        if (((x * 7 + y * 13) % 17) / 17.0f < fade) c.Dot(x, y, col);
    };
    auto fill = [&](int x0, int y0, int w, int h, Color32 col) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) dot(x, y, col);
    };
    if (lie) {
        fill(6, 27, 20, 4, kDevil);
        fill(4, 26, 4, 4, kDevil);
        dot(4, 25, kHorn);
        return;
    }
    const int back = static_cast<int>(std::lround(2.0f * laugh));
    fill(13 - stride, 26, 2, 6, kDevilDark);  // legs
    fill(17 + stride, 26, 2, 6, kDevilDark);
    fill(12, 17, 8, 9, kDevil);         // body
    fill(13 - back, 11, 6, 6, kDevil);  // head
    dot(13 - back, 10, kHorn);
    dot(18 - back, 10, kHorn);
    dot(13 - back, 9, kHorn);
    dot(18 - back, 9, kHorn);
    dot(17 - back, 13, Hex(0xffe040));                           // eye
    fill(15 - back, 16, 3, 2, Hex(0x1a0a0a));                    // goatee
    if (laugh > 0.0f) fill(16 - back, 15, 2, 1, Hex(0x2a0000));  // open mouth
    fill(10, 18, 2, 6 - back, kDevil);                           // arms
    fill(20, 18 - 2 * back, 2, 6, kDevil);
}

}  // namespace

Sheet MakeSatan() {
    // 48 columns of the soldier's layout: running in columns 1 to 3 and the
    // laugh in 17 to 20 of the first row, lying dead in 4 and 5, dissolving
    // from 25; the fade-in in columns 17 to 34 of the second row.
    Sheet s("satan", 48, 16, 32, 32);
    for (int r = 0; r < 16; ++r)
        for (int col = 0; col < 48; ++col) Devil(s.At(col, r), 0, 0.0f, false, 1.0f);
    for (int f = 0; f < 3; ++f) Devil(s.At(1 + f, 0), f - 1, 0.0f, false, 1.0f);
    for (int f = 0; f < 4; ++f) Devil(s.At(17 + f, 0), 0, f % 2 == 0 ? 1.0f : 0.5f, false, 1.0f);
    Devil(s.At(4, 0), 0, 0.0f, true, 1.0f);
    Devil(s.At(5, 0), 0, 0.0f, true, 1.0f);
    for (int f = 0; f <= 22 && 25 + f < 48; ++f)
        Devil(s.At(25 + f, 0), 0, 0.0f, true, 1.0f - static_cast<float>(f) / 22.0f);
    for (int f = 0; f < 18; ++f)
        Devil(s.At(17 + f, 1), 0, 0.0f, false, static_cast<float>(f + 1) / 18.0f);
    s.Name("idle", 0, 0);
    return s;
}

void UndeadRows(Sheet& s) {
    UndeadRowsOn(s);
}

void HellDogRows(Sheet& s) {
    HellDogRowsOn(s);
}

Sheet MakeHellBits() {
    Sheet s("hell_bits", 2, 1, 16, 16);
    Cell egg = s.At(0, 0);
    egg.Disc(7.5f, 8.5f, 4.5f, kEgg);
    egg.Dot(6, 6, Hex(0xf0dcc8));
    egg.Dot(9, 10, kBlood);
    egg.Dot(5, 11, kBlood);
    s.Name("egg", 0, 0);
    Cell shard = s.At(1, 0);
    shard.Fill(5, 9, 5, 2, kEgg);
    shard.Dot(6, 8, kBlood);
    s.Name("egg_shard", 1, 0);
    return s;
}

}  // namespace artgen
