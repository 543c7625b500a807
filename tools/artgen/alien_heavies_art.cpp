// The brute's and the melter's sheets, in the dog's 33 by 16 layout of 32-pixel
// cells. The brute: a hunched, armour-plated hulk in rust and bone with a
// battering-ram skull, its stride (row 2), its charge with the head down (row
// 4), jumps (row 3), its heavy landing and skid (row 6) and its death (row 7).
// The melter: a bloated acid-green sac on short legs, its jumps (row 3), its
// roll-up (row 3 from column 10) and the rolling ball (row 3 from column 20),
// crawling (row 2) and dying (row 1 from column 5).

#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr int kColumns = 33, kRows = 16, kCell = 32;

enum class BrutePose { Stand, Stride, Charge, Jump, Land, Skid, Dead };

void Brute(Cell c, BrutePose pose, int f) {
    const Color32 plate = Hex(0x8a4a2a), shade = Hex(0x4e2614), bone = Hex(0xe0d2b0),
                  eye = Hex(0xffd040);
    const int ground = 31;
    if (pose == BrutePose::Dead) {
        const int slump = std::min(f, 7);
        c.Fill(3, ground - 9 + slump, 24, 9 - slump / 2, plate);
        c.Fill(24, ground - 8 + slump, 6, 5, bone);
        if (slump >= 3) c.Fill(6, ground - 1, 18, 1, Hex(0x70d040));  // its slime
        return;
    }
    const int crouch = pose == BrutePose::Land ? 3 : 0;
    const int lean = pose == BrutePose::Charge ? 4 : (pose == BrutePose::Skid ? -3 : 0);
    const int hip = ground - 8 + crouch;
    // Thick legs; the stride swings them.
    const int stride = pose == BrutePose::Stride
                           ? ((f % 10) - 5)
                           : (pose == BrutePose::Charge ? ((f % 4) - 2) * 2 : 0);
    const int lift = pose == BrutePose::Jump ? 3 : 0;
    c.Fill(8 + stride / 2, hip, 4, ground - hip - lift, shade);
    c.Fill(18 - stride / 2, hip, 4, ground - hip - lift, plate);
    c.Fill(7 + stride / 2, ground - 1 - lift, 6, 2, bone);
    c.Fill(17 - stride / 2, ground - 1 - lift, 6, 2, bone);
    // The hunched body under plates.
    const int top = hip - 12;
    c.Fill(5 + lean, top, 20, 13, plate);
    for (int k = 0; k < 4; ++k) c.HLine(6 + lean, 23 + lean, top + 2 + 3 * k, shade);
    c.Fill(5 + lean, top - 2, 12, 3, bone);  // the back spines' base
    for (int k = 0; k < 4; ++k) c.Line(6 + lean + 3 * k, top - 2, 5 + lean + 3 * k, top - 5, bone);
    // The ram skull, low in the charge.
    const int hy = pose == BrutePose::Charge ? hip - 4 : top + 2;
    c.Fill(23 + lean, hy, 7, 8, bone);
    c.Dot(27 + lean, hy + 2, eye);
    c.HLine(24 + lean, 29 + lean, hy + 7, shade);
    // Long arms hanging to the ground.
    c.Fill(20 + lean, top + 6, 3, hip - top - 2, shade);
    c.Line(21 + lean, hip + 3, 24 + lean, ground - 2, bone);
}

enum class MelterPose { Stand, Crawl, Jump, RollUp, Ball, Dead };

void Melter(Cell c, MelterPose pose, int f) {
    const Color32 sac = Hex(0x7ad23a), vein = Hex(0x3e7a1c), skin = Hex(0x5a4a3a),
                  glow = Hex(0xe8ff80);
    const int ground = 31;
    const float pulse = 0.6f * std::sin(0.9f * static_cast<float>(f));
    if (pose == MelterPose::Ball || pose == MelterPose::RollUp) {
        // Rolling: a ball whose veins turn with the frame.
        const float roll = pose == MelterPose::Ball ? 0.5236f * static_cast<float>(f) : 0.0f;
        const float r = pose == MelterPose::RollUp ? 8.5f - 0.25f * static_cast<float>(f) : 6.0f;
        const float cy = static_cast<float>(ground) - r;
        c.Disc(16.0f, cy, r, sac);
        for (int k = 0; k < 3; ++k) {
            const float a = roll + 2.094f * static_cast<float>(k);
            c.Line(16, static_cast<int>(cy), 16 + static_cast<int>(std::cos(a) * (r - 1.0f)),
                   static_cast<int>(cy + std::sin(a) * (r - 1.0f)), vein);
        }
        c.Dot(16, static_cast<int>(cy) - 1, glow);
        return;
    }
    if (pose == MelterPose::Dead) {
        c.Disc(16.0f, ground - 4.0f, 6.0f + 0.5f * static_cast<float>(f % 3), sac);
        c.Fill(8, ground - 1, 16, 1, vein);
        return;
    }
    const int lift = pose == MelterPose::Jump ? 4 : 0;
    const int step = pose == MelterPose::Crawl ? (f % 4) - 2 : 0;
    // Four stubby legs under a swollen sac.
    for (int k = 0; k < 4; ++k)
        c.Line(10 + 4 * k, ground - 6 - lift, 9 + 4 * k + ((k % 2) ? step : -step), ground - lift,
               skin);
    c.Disc(16.0f, static_cast<float>(ground - 12 - lift), 8.0f + pulse, sac);
    c.Disc(14.0f, static_cast<float>(ground - 14 - lift), 3.0f, glow);
    for (int k = 0; k < 3; ++k)
        c.Line(11 + 4 * k, ground - 18 - lift, 12 + 4 * k, ground - 8 - lift, vein);
    // A small head and mouth at the front.
    c.Fill(23, ground - 9 - lift, 5, 4, skin);
    c.Dot(26, ground - 8 - lift, glow);
}

}  // namespace

Sheet MakeAlienBrute() {
    Sheet s("alien_brute", kColumns, kRows, kCell, kCell);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) Brute(s.At(c, r), BrutePose::Stand, c);
    for (int c = 0; c < 20; ++c) Brute(s.At(c, 2), BrutePose::Stride, c);
    for (int c = 0; c < 12; ++c) Brute(s.At(c, 4), BrutePose::Charge, c);
    for (int c = 0; c < 8; ++c) Brute(s.At(c, 3), BrutePose::Jump, c);
    for (int c = 8; c < 12; ++c) Brute(s.At(c, 6), BrutePose::Land, c);
    Brute(s.At(12, 6), BrutePose::Skid, 0);
    for (int c = 0; c < 8; ++c) Brute(s.At(c, 7), BrutePose::Dead, c);
    s.Name("idle", 0, 0);
    return s;
}

Sheet MakeAlienMelter() {
    Sheet s("alien_melter", kColumns, kRows, kCell, kCell);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) Melter(s.At(c, r), MelterPose::Stand, c);
    for (int c = 0; c < 24; ++c) Melter(s.At(c, 2), MelterPose::Crawl, c);
    for (int c = 0; c < 8; ++c) Melter(s.At(c, 3), MelterPose::Jump, c);
    for (int c = 10; c <= 20; ++c) Melter(s.At(c, 3), MelterPose::RollUp, c - 10);
    for (int c = 20; c < 32; ++c) Melter(s.At(c, 3), MelterPose::Ball, c - 20);
    for (int c = 5; c <= 7; ++c) Melter(s.At(c, 1), MelterPose::Dead, c);
    s.Name("idle", 0, 0);
    return s;
}

}  // namespace artgen
