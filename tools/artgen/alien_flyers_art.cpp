// The flying aliens' sheets: the mosquito (a long-legged insect with a
// swollen, glowing green abdomen, a needle of a proboscis and glassy wings)
// and the hell's lost soul (a bone skull wrapped in flame). Cells are 32 by 32
// pixels, facing right, in the soldier's layout where the game shares his
// frames: rows counted from the top, the idle and dead frames in the first
// row, jumping in the third, the tumble in the seventh, flight in rows ten to
// thirteen (a column for each climb or fall speed, a row for each wing beat)
// and the dive in the fourteenth.

#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kNone = Hex(0x000000, 0);
constexpr Color32 kShell = Hex(0x4a3a22);
constexpr Color32 kShellLight = Hex(0x7a6438);
constexpr Color32 kBelly = Hex(0x7ee04a);
constexpr Color32 kBellyGlow = Hex(0xc8ff8a);
constexpr Color32 kWing = Hex(0xbfe6ff, 150);
constexpr Color32 kNeedle = Hex(0x2a1e12);
constexpr Color32 kEye = Hex(0xff3a2a);
constexpr Color32 kBone = Hex(0xe8dcc0);
constexpr Color32 kBoneShade = Hex(0xa89a7a);
constexpr Color32 kHole = Hex(0x1a0c08);
constexpr Color32 kFlame = Hex(0xff7a1a);
constexpr Color32 kFlameHot = Hex(0xffe070);

constexpr float kPi = 3.14159265f;

void Blank(Cell c) {
    c.Fill(0, 0, c.width(), c.height(), kNone);
}

// A point `along` ahead and `across` above the centre, for a body turned by
// `tilt` radians (positive: nose down).
struct Frame {
    float cx, cy, tilt;
    int X(float along, float across) const {
        return static_cast<int>(std::lround(cx + along * std::cos(tilt) + across * std::sin(tilt)));
    }
    int Y(float along, float across) const {
        return static_cast<int>(std::lround(cy + along * std::sin(tilt) - across * std::cos(tilt)));
    }
};

// The mosquito: `tilt` turns the body, `wing` 0..3 beats the wings (-1 folds
// them), `legsUp` turns it on its back (dead).
void Mosquito(Cell c, float tilt, int wing, bool legsUp, float cy = 20.0f) {
    Blank(c);
    const Frame f{16.0f, cy, tilt};
    // Wings first, behind the body.
    if (wing >= 0) {
        const float beat[4] = {-9.0f, -5.0f, -1.0f, -5.0f};
        const float up = beat[wing % 4];
        for (int k = 0; k < 7; ++k) {
            const float w = static_cast<float>(k);
            c.Line(f.X(-1.0f, 2.0f), f.Y(-1.0f, 2.0f), f.X(-5.0f - w, -up - 1.0f),
                   f.Y(-5.0f - w, -up - 1.0f), kWing);
        }
    } else {
        c.Line(f.X(0.0f, 3.0f), f.Y(0.0f, 3.0f), f.X(-9.0f, 2.0f), f.Y(-9.0f, 2.0f), kWing);
    }
    // Legs: three pairs hanging (or sticking up when dead).
    const float legDir = legsUp ? 1.0f : -1.0f;
    for (int k = 0; k < 3; ++k) {
        const float a = static_cast<float>(k) * 3.0f - 2.0f;
        c.Line(f.X(a, -1.0f * -legDir), f.Y(a, legDir), f.X(a - 3.0f, legDir * 7.0f),
               f.Y(a - 3.0f, legDir * 7.0f), kShell);
    }
    // Abdomen: a swollen green sack behind, glowing.
    for (int k = 0; k < 4; ++k) {
        const float a = -4.0f - 2.0f * static_cast<float>(k);
        c.Disc(static_cast<float>(f.X(a, 0.0f)), static_cast<float>(f.Y(a, 0.0f)),
               3.2f - 0.4f * static_cast<float>(k), kBelly);
    }
    c.Dot(f.X(-6.0f, 1.0f), f.Y(-6.0f, 1.0f), kBellyGlow);
    // Thorax and head.
    c.Disc(static_cast<float>(f.X(1.0f, 0.0f)), static_cast<float>(f.Y(1.0f, 0.0f)), 2.6f, kShell);
    c.Dot(f.X(1.0f, 1.0f), f.Y(1.0f, 1.0f), kShellLight);
    c.Disc(static_cast<float>(f.X(4.5f, 0.5f)), static_cast<float>(f.Y(4.5f, 0.5f)), 1.8f, kShell);
    c.Dot(f.X(5.0f, 1.0f), f.Y(5.0f, 1.0f), kEye);
    // The proboscis.
    c.Line(f.X(6.0f, 0.0f), f.Y(6.0f, 0.0f), f.X(12.0f, -1.0f), f.Y(12.0f, -1.0f), kNeedle);
}

// The lost soul: a skull turned by `tilt`, its flames licking back by `flicker`.
void Skull(Cell c, float tilt, int flicker, bool dead = false) {
    Blank(c);
    const Frame f{16.0f, 18.0f, tilt};
    // Flames streaming behind (up and back when level).
    for (int k = 0; k < 6; ++k) {
        const float back = -3.0f - 2.0f * static_cast<float>(k);
        const float lift = 2.0f + static_cast<float>((k + flicker) % 3);
        const float r = 3.5f - 0.45f * static_cast<float>(k);
        if (dead && k > 2) break;
        c.Disc(static_cast<float>(f.X(back, lift)), static_cast<float>(f.Y(back, lift)), r,
               k % 2 ? kFlame : kFlameHot);
    }
    c.Disc(static_cast<float>(f.X(0.0f, 0.0f)), static_cast<float>(f.Y(0.0f, 0.0f)), 5.0f, kBone);
    c.Disc(static_cast<float>(f.X(-1.5f, -1.5f)), static_cast<float>(f.Y(-1.5f, -1.5f)), 3.5f,
           kBoneShade);
    // Jaw, eye sockets and teeth.
    c.Fill(f.X(1.0f, -5.0f), f.Y(1.0f, -5.0f), 4, 2, kBone);
    c.Disc(static_cast<float>(f.X(2.0f, 1.0f)), static_cast<float>(f.Y(2.0f, 1.0f)), 1.4f, kHole);
    c.Dot(f.X(2.0f, 1.0f), f.Y(2.0f, 1.0f), dead ? kHole : kFlameHot);
    c.Dot(f.X(4.0f, -3.0f), f.Y(4.0f, -3.0f), kHole);
    c.Dot(f.X(2.0f, -3.5f), f.Y(2.0f, -3.5f), kHole);
}

// The flying tilt of column `col` of the flight rows: 0 climbing fast (nose
// up) to 7 falling fast (nose down).
float FlightTilt(int col) {
    return (static_cast<float>(col) - 3.0f) * 0.12f;
}

constexpr int kColumns = 24, kRows = 16;

}  // namespace

Sheet MakeAlienMosquito() {
    Sheet s("alien_mosquito", kColumns, kRows, 32, 32);
    // Every cell the soldier's frames may reach shows it standing, wings folded.
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kColumns; ++col) Mosquito(s.At(col, r), 0.0f, -1, false, 22.0f);
    // Idle: a bob over four frames; dead: on its back.
    for (int col = 0; col < 4; ++col)
        Mosquito(s.At(col, 0), 0.0f, -1, false, 22.0f + static_cast<float>(col % 2));
    for (int col = 4; col < 8; ++col) Mosquito(s.At(col, 0), 0.0f, -1, true, 25.0f);
    // Running: legs scurrying, wings folded.
    for (int col = 0; col < 16; ++col)
        Mosquito(s.At(col, 1), 0.05f * static_cast<float>(col % 2), -1, false, 22.0f);
    // Jumping: wings open.
    for (int col = 0; col < 8; ++col) Mosquito(s.At(col, 2), 0.0f, col % 4, false);
    // The tumble: once round.
    for (int col = 10; col < 23; ++col)
        Mosquito(s.At(col, 6), 2.0f * kPi * static_cast<float>(col - 10) / 13.0f, -1, false);
    // Flight: a column for each climb or fall, a row for each wing beat.
    for (int beat = 0; beat < 4; ++beat)
        for (int col = 0; col < 8; ++col)
            Mosquito(s.At(col, 9 + beat), FlightTilt(col), beat, false);
    // The dive: nose down 45 degrees, wings swept back and beating.
    for (int col = 0; col < 8; ++col) Mosquito(s.At(col, 13), kPi * 0.25f, col % 2 ? 2 : 0, false);
    s.Name("idle", 0, 0);
    return s;
}

Sheet MakeLostSoul() {
    Sheet s("hell_lost_soul", kColumns, kRows, 32, 32);
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kColumns; ++col) Skull(s.At(col, r), 0.0f, col % 3);
    for (int col = 4; col < 8; ++col) Skull(s.At(col, 0), 1.2f, col, true);
    for (int col = 10; col < 23; ++col)
        Skull(s.At(col, 6), 2.0f * kPi * static_cast<float>(col - 10) / 13.0f, col);
    for (int beat = 0; beat < 4; ++beat)
        for (int col = 0; col < 8; ++col) Skull(s.At(col, 9 + beat), FlightTilt(col), beat + col);
    // The homing dive: column 0 climbing straight up, 5 level, 9 plunging.
    for (int col = 0; col < 10; ++col)
        Skull(s.At(col, 13), (static_cast<float>(col) - 5.0f) / 4.5f * (kPi * 0.5f), col);
    s.Name("idle", 0, 0);
    return s;
}

}  // namespace artgen
