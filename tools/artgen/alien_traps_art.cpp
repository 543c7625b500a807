// The alien corners' traps and decorations, in 32-pixel cells:
// - "alien_mouth_trap": a toothed mouth in the ground, open, closing, snapped
//   shut and opening again along its first row; its second row the same, its
//   first cell the mouth at rest after a bite;
// - "alien_wind_sack": a fleshy sack, closed and opening over three frames;
// - "alien_quake_pod": a ribbed pod that rumbles the ground;
// - "alien_spawner": the nest marker the editor shows (the game hides it);
// - "alien_slime": drips of green slime for every corner (see the frames the
//   drip picks), and a tendril's three links in the last cell;
// - "alien_web": pale webs for the same corners.

#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

const Color32 kFlesh = Hex(0x7a3a52), kDark = Hex(0x3c1628), kTooth = Hex(0xe8e0c8),
              kGum = Hex(0xc04a6a), kSlime = Hex(0x8ee04a), kSlimeDark = Hex(0x4c9a22),
              kSlimeShine = Hex(0xe0ff9a), kWeb = Hex(0xdad8cc, 200), kWebDim = Hex(0xa8a698, 150);

// The mouth: jaws apart by `open` pixels (0 shut).
void Mouth(Cell c, int open, bool resting) {
    c.Fill(2, 24, 28, 8, kFlesh);
    c.Fill(4, 22, 24, 3, kDark);
    const int lip = 22 - open;
    c.Fill(4, lip - 3, 24, 3, kGum);
    c.Fill(4, 22, 24, 2, kGum);
    for (int k = 0; k < 6; ++k) {
        c.Line(5 + 4 * k, lip, 7 + 4 * k, lip + 3, kTooth);  // upper fangs
        c.Line(5 + 4 * k, 22, 7 + 4 * k, 19, kTooth);        // lower fangs
    }
    if (open > 0) c.Fill(6, lip, 20, std::max(0, 22 - lip - 1), kDark);
    c.Dot(8, 26, kSlime);
    c.Dot(23, 27, kSlime);
    // At rest it drools: a string of slime hangs from the upper lip.
    if (resting) c.Line(16, lip, 16, std::min(29, lip + 6 + open), kSlime);
}

// The sack: closed (0) to fully open (3).
void Sack(Cell c, int open) {
    const float r = 11.0f - static_cast<float>(open);
    c.Disc(16.0f, 20.0f, r, kFlesh);
    c.Ring(16.0f, 20.0f, r - 2.0f, r, kDark);
    c.Fill(12, 28, 8, 4, kDark);  // its stalk into the ground
    if (open > 0) {
        const float m = 1.5f + 1.8f * static_cast<float>(open);
        c.Disc(16.0f + 4.0f * static_cast<float>(open), 20.0f, m, kDark);
        c.Ring(16.0f + 4.0f * static_cast<float>(open), 20.0f, m, m + 1.0f, kGum);
    }
}

void Pod(Cell c) {
    c.Disc(16.0f, 22.0f, 9.0f, Hex(0x5a4a6a));
    for (int k = 0; k < 4; ++k) c.VLine(10 + 4 * k, 15, 29, Hex(0x2a2038));
    c.Fill(6, 29, 20, 3, kDark);
    c.Dot(16, 18, Hex(0xffc040));
}

// A slime corner: the blob hugs the edges the frame stands for (left, right,
// top, bottom) and drips `drip` pixels down from the top.
void SlimeCorner(Cell c, bool left, bool right, bool top, bool bottom, int drip, int seed) {
    auto blob = [&](int x, int y, int w, int h) {
        c.Fill(x, y, w, h, kSlimeDark);
        c.Fill(x + 1, y + 1, std::max(0, w - 2), std::max(0, h - 2), kSlime);
    };
    if (left) blob(0, 4, 6, 24);
    if (right) blob(26, 4, 6, 24);
    if (top) blob(2, 0, 28, 6);
    if (bottom) blob(2, 26, 28, 6);
    if (drip > 0) {
        for (int k = 0; k < 3; ++k) {
            const int x = 8 + 7 * k + (seed * 3 + k) % 4;
            const int len = std::max(3, drip - 5 * ((seed + k) % 3));
            c.Fill(x, 4, 3, len, kSlime);
            c.Disc(static_cast<float>(x) + 1.0f, 4.0f + static_cast<float>(len), 2.2f, kSlime);
            c.Dot(x, 6, kSlimeShine);
        }
    }
}

void WebCorner(Cell c, bool left, bool right, bool top, bool bottom, int hang, int seed) {
    // A fan of strands from the corner, crossed by rings.
    const int cx = left ? 0 : (right ? 31 : 16), cy = top ? 0 : (bottom ? 31 : 0);
    for (int k = 0; k < 6; ++k) {
        const float a = 0.2618f * static_cast<float>(k + 1) + 0.05f * static_cast<float>(seed % 3);
        const int ex = cx + static_cast<int>((left || !right ? 1.0f : -1.0f) * 30.0f * std::cos(a));
        const int ey = cy + static_cast<int>((top || !bottom ? 1.0f : -1.0f) * 30.0f * std::sin(a));
        c.Line(cx, cy, ex, ey, kWeb);
    }
    for (int r = 8; r < 30; r += 7)
        c.Ring(static_cast<float>(cx), static_cast<float>(cy), r - 0.5f, static_cast<float>(r),
               kWebDim);
    if (hang > 0) c.VLine(16 + seed % 5, 0, hang, kWeb);
}

}  // namespace

std::vector<Sheet> MakeAlienTrapSheets() {
    std::vector<Sheet> out;
    Sheet mouth("alien_mouth_trap", 7, 2, 32, 32);
    const int openings[7] = {8, 5, 2, 0, 2, 5, 7};
    for (int r = 0; r < 2; ++r)
        for (int f = 0; f < 7; ++f) Mouth(mouth.At(f, r), openings[f], r == 1);
    mouth.Name("open", 0, 0, 7);
    mouth.Name("rest", 0, 1, 7);
    out.push_back(std::move(mouth));

    Sheet sack("alien_wind_sack", 4, 1, 32, 32);
    for (int f = 0; f < 4; ++f) Sack(sack.At(f, 0), f);
    sack.Name("closed", 0, 0, 4);
    out.push_back(std::move(sack));

    Sheet pod("alien_quake_pod", 1, 1, 32, 32);
    Pod(pod.At(0, 0));
    pod.Name("pod", 0, 0);
    out.push_back(std::move(pod));

    Sheet nest("alien_spawner", 1, 1, 16, 16);
    Cell n = nest.At(0, 0);
    n.Disc(8.0f, 9.0f, 6.0f, kFlesh);
    n.Disc(8.0f, 9.0f, 3.0f, kSlime);
    nest.Name("nest", 0, 0);
    out.push_back(std::move(nest));

    // Frames by lower-left pixel: (0,32) floor and left wall, (32,32) ceiling
    // and left wall, (64..96, 32..64) under a ceiling, (128..192, 32..64) under
    // a ceiling over a drop, (0,64) floor and right wall, (32,64) ceiling and
    // right wall.
    Sheet slime("alien_slime", 8, 2, 32, 32);
    SlimeCorner(slime.At(0, 0), true, false, false, true, 0, 0);
    SlimeCorner(slime.At(1, 0), true, false, true, false, 10, 1);
    SlimeCorner(slime.At(0, 1), false, true, false, true, 0, 2);
    SlimeCorner(slime.At(1, 1), false, true, true, false, 10, 3);
    for (int k = 0; k < 4; ++k)
        SlimeCorner(slime.At(2 + k / 2, k % 2), false, false, true, false, 12 + 2 * k, k);
    for (int k = 0; k < 6; ++k)
        SlimeCorner(slime.At(4 + k / 2, k % 2), false, false, true, false, 22 + k, k + 4);
    // The tendril's links, 8 pixels each, in the last cell's left column.
    Cell t = slime.At(7, 0);
    for (int k = 0; k < 3; ++k) {
        t.Fill(2, 8 * k, 4, 8, kSlimeDark);
        t.Fill(3, 8 * k, 2, 7, k == 2 ? kGum : kSlime);
    }
    slime.Name("corner", 0, 0);
    slime.Name("tendril", 7, 0);
    out.push_back(std::move(slime));

    Sheet web("alien_web", 7, 2, 32, 32);
    WebCorner(web.At(0, 0), true, false, false, true, 0, 0);
    WebCorner(web.At(1, 0), true, false, true, false, 0, 1);
    WebCorner(web.At(0, 1), false, true, false, true, 0, 2);
    WebCorner(web.At(1, 1), false, true, true, false, 0, 3);
    for (int k = 0; k < 4; ++k)
        WebCorner(web.At(2 + k / 2, k % 2), false, false, true, false, 10, k);
    for (int k = 0; k < 6; ++k)
        WebCorner(web.At(4 + k / 2, k % 2), false, false, true, false, 24, k + 4);
    web.Name("corner", 0, 0);
    out.push_back(std::move(web));
    return out;
}

}  // namespace artgen
