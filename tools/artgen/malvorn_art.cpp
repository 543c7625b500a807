// Malvorn's sheet: a horned figure in a dark ash-grey mantle, in the soldier's
// layout of 48 by 16 cells of 32 by 32 pixels, facing right, with his special
// move's seven poses in columns 4 to 10 of the row the game's cell row 7
// shows: he spreads his arms, gathers a ball of hell fire over his head, holds
// it (the sixth pose, shown longest) and lets it fade.

#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kNone = Hex(0x000000, 0);
constexpr Color32 kMantle = Hex(0x2e2a2c);
constexpr Color32 kMantleLight = Hex(0x4c4448);
constexpr Color32 kSkin = Hex(0x9a3a2a);
constexpr Color32 kHorn = Hex(0xd8ccb0);
constexpr Color32 kFire = Hex(0xff5a1a);
constexpr Color32 kFireHot = Hex(0xffe070);

// `stride` swings the hem; `raise` lifts the arms (0 down, 1 over the head);
// `fire` is the size of the fire ball between the hands (0 none).
void Figure(Cell c, int stride, float raise, float fire) {
    c.Fill(0, 0, c.width(), c.height(), kNone);
    const int feet = 31;
    for (int y = 13; y <= feet; ++y) {
        const int half = 3 + (y - 13) / 4;
        const int s = y > 27 ? stride : 0;
        c.HLine(16 - half + s, 16 + half + s, y, kMantle);
    }
    c.VLine(16, 15, feet - 1, kMantleLight);
    c.Disc(16.0f, 10.0f, 3.5f, kSkin);  // head
    c.Dot(13, 6, kHorn);
    c.Dot(13, 5, kHorn);
    c.Dot(19, 6, kHorn);
    c.Dot(19, 5, kHorn);
    c.Dot(18, 10, kFireHot);  // eye
    const int hand = 19 - static_cast<int>(std::lround(15.0f * raise));
    c.Line(14, 15, 9, hand, kMantleLight);
    c.Line(18, 15, 23, hand, kMantleLight);
    if (fire > 0.0f) {
        c.Disc(16.0f, static_cast<float>(hand) - 1.0f, 1.0f + 3.0f * fire, kFire);
        c.Disc(16.0f, static_cast<float>(hand) - 1.0f, 1.0f + 1.2f * fire, kFireHot);
    }
}

}  // namespace

Sheet MakeMalvorn() {
    Sheet s("malvorn", 48, 16, 32, 32);
    for (int r = 0; r < 16; ++r)
        for (int col = 0; col < 48; ++col) Figure(s.At(col, r), (col % 3) - 1, 0.0f, 0.0f);
    // The special's poses: arms up over the first four, the fire grows, is
    // held at its fullest in the sixth and sinks in the seventh.
    const float raise[7] = {0.15f, 0.4f, 0.65f, 0.9f, 1.0f, 1.0f, 0.7f};
    const float fire[7] = {0.0f, 0.0f, 0.3f, 0.6f, 0.85f, 1.0f, 0.4f};
    for (int k = 0; k < 7; ++k) Figure(s.At(4 + k, 6), 0, raise[k], fire[k]);
    s.Name("idle", 0, 0);
    return s;
}

}  // namespace artgen
