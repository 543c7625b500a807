// The goliath's eye, drawn over the walking mech's cockpit: on "goliath_eye"
// a cold amber lens in a steel socket, on "goliath_eye_angry" the same cell
// glaring red under a brow slanted down towards the front (the art faces
// right), so the eye's material swap alone shows the boss's rage.
#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kSocket = Hex(0x26282a);
constexpr Color32 kRim = Hex(0x8c9096);
constexpr Color32 kCalm = Hex(0xe0a81e);
constexpr Color32 kCalmCore = Hex(0xfff0a0);
constexpr Color32 kAngry = Hex(0xd01010);
constexpr Color32 kAngryCore = Hex(0xff8060);

void Eye(Cell c, bool angry) {
    c.Fill(2, 4, 12, 8, kSocket);
    c.HLine(2, 13, 4, kRim);
    c.HLine(2, 13, 11, kRim);
    c.Disc(9.0f, 8.0f, 3.0f, angry ? kAngry : kCalm);
    c.Disc(10.0f, 8.0f, 1.2f, angry ? kAngryCore : kCalmCore);
    if (angry) {
        // The brow comes down over the lens towards the front.
        for (int x = 2; x <= 13; ++x) {
            const int y = 3 + (x - 2) / 3;
            c.Fill(x, y, 1, 2, kRim);
        }
    }
}

Sheet EyeSheet(const char* name, bool angry) {
    Sheet s(name, 1, 1, 16, 16);
    Eye(s.At(0, 0), angry);
    s.Name("goliath_eye", 0, 0);
    return s;
}

}  // namespace

Sheet MakeGoliathEye() {
    return EyeSheet("goliath_eye", false);
}

Sheet MakeGoliathEyeAngry() {
    return EyeSheet("goliath_eye_angry", true);
}

}  // namespace artgen
