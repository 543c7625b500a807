// The walking mech, facing right (its guns on the right): on the "mech" sheet
// of 64 x 64 cells, the turn sprite's six cells (the body seen from the side,
// then narrowing to face the viewer and widening again) and the rig's eight
// (standing, four strides, the crouch before a leap, the leap and the wreck);
// on "mech_weapons", cells of 32 x 32: the chain gun spinning and firing with
// its wreck, the grenade door's five frames, the rocket battery (the sixth
// cell its wreck), its flap and the rocket holes' flash.
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr int kW = 64, kH = 64;

constexpr Color32 kHull = Hex(0x6a6e58);
constexpr Color32 kHullDark = Hex(0x3e4234);
constexpr Color32 kHullLight = Hex(0x969a7e);
constexpr Color32 kJoint = Hex(0x26282a);
constexpr Color32 kGlass = Hex(0xe04a1e);
constexpr Color32 kStripe = Hex(0xd8b01a);
constexpr Color32 kSoot = Hex(0x1c1a18);
constexpr Color32 kEmber = Hex(0xd8601e);
constexpr Color32 kSteel = Hex(0x8c9096);
constexpr Color32 kFlash = Hex(0xfff0a0);

// A leg from the hip down to the foot at (fx, bottom), bent at the knee.
void Leg(Cell c, int hipX, int hipY, int footX, int kneeDx, Color32 body) {
    const int kneeX = (hipX + footX) / 2 + kneeDx, kneeY = (hipY + kH - 4) / 2;
    for (int w = -2; w <= 2; ++w) {
        c.Line(hipX + w, hipY, kneeX + w, kneeY, body);
        c.Line(kneeX + w, kneeY, footX + w, kH - 5, body);
    }
    c.Disc(static_cast<float>(kneeX), static_cast<float>(kneeY), 3.0f, kJoint);
    c.Fill(footX - 6, kH - 4, 13, 4, kHullDark);  // the foot
}

// The body: the hip block, the cockpit with its red eye facing right.
void Body(Cell c, int stride, int crouch, bool wreck) {
    const Color32 body = wreck ? kSoot : kHull, dark = wreck ? kSoot : kHullDark;
    const int hipY = 30 + crouch;
    const int s = stride == 0 ? 0 : (stride == 1 || stride == 3 ? 0 : (stride == 2 ? 7 : -7));
    Leg(c, 26, hipY, 24 - s, -3, dark);
    Leg(c, 38, hipY, 40 + s, 3, body);
    c.Fill(18, hipY - 16, 28, 18, body);  // the cockpit
    c.Fill(18, hipY - 16, 28, 3, wreck ? kSoot : kHullLight);
    c.Fill(20, hipY - 2, 24, 4, dark);
    c.Fill(38, hipY - 12, 8, 4, wreck ? kEmber : kGlass);  // the eye, to the right
    for (int x = 20; x < 36; x += 4) c.Fill(x, hipY - 6, 2, 2, wreck ? kSoot : kStripe);
    if (wreck) {
        c.Disc(28.0f, hipY - 10.0f, 2.0f, kEmber);
        c.Disc(34.0f, hipY - 4.0f, 1.5f, kEmber);
    }
}

// A turn frame: the body narrows towards frame 3 (seen from the front), the
// eye in the middle there.
void Turn(Cell c, int frame) {
    const int half = frame == 0 ? 14 : 14 - 3 * std::min(frame, 6 - frame);
    Leg(c, 32 - half / 2, 30, 32 - half / 2 - 4, -2, kHullDark);
    Leg(c, 32 + half / 2, 30, 32 + half / 2 + 4, 2, kHull);
    c.Fill(32 - half, 14, 2 * half, 18, kHull);
    c.Fill(32 - half, 14, 2 * half, 3, kHullLight);
    const int eye = frame <= 2 ? 32 + half - 8 : (frame == 3 ? 28 : 32 - half);
    c.Fill(eye, 18, 8, 4, kGlass);
}

void ChainGun(Cell c, int spin, bool firing, bool wreck) {
    const Color32 body = wreck ? kSoot : kSteel;
    c.Fill(2, 12, 12, 10, wreck ? kSoot : kHullDark);  // the housing
    for (int b = 0; b < 3; ++b) {
        const int y = 13 + 3 * ((b + spin) % 3);
        c.HLine(14, wreck ? 20 : 29, y, body);
    }
    if (firing && spin % 4 == 0) c.Disc(30.0f, 16.0f, 2.5f, kFlash);
    if (wreck) c.Disc(8.0f, 14.0f, 2.0f, kEmber);
}

void Hatch(Cell c, int frame) {
    c.Fill(4, 18, 24, 8, kHullDark);
    c.Fill(8, 20, 16, 4, kSoot);  // the hole
    const int open = 16 - 4 * frame;
    c.Fill(8, 18, std::max(open, 0), 3, kHull);  // the door slides back
    c.HLine(4, 27, 26, kStripe);
}

void Battery(Cell c, bool wreck) {
    const Color32 body = wreck ? kSoot : kHull;
    c.Fill(2, 6, 26, 22, body);
    c.Fill(2, 6, 26, 3, wreck ? kSoot : kHullLight);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 2; ++k) c.Disc(18.0f + 6.0f * k, 13.0f + 8.0f * r, 2.5f, kJoint);
    if (wreck) c.Disc(12.0f, 16.0f, 3.0f, kEmber);
}

void Flap(Cell c, int frame) {
    // The flap swings up from closed (0) to open (5).
    const int h = 12 - 2 * frame;
    c.Fill(16, 6 + (12 - h), 12, std::max(h, 1), kHullLight);
    c.HLine(16, 27, 6 + 12, kHullDark);
}

void HoleFlash(Cell c, int frame) {
    // Between flashes the hole shows only its dark mouth.
    if (frame == 0) {
        c.Disc(16.0f, 16.0f, 2.0f, kHullDark);
        return;
    }
    const float r = frame < 4 ? 2.0f + frame : 8.0f - frame;
    c.Disc(16.0f, 16.0f, r, frame < 4 ? kFlash : kEmber);
}

}  // namespace

Sheet MakeMech() {
    Sheet s("mech", 8, 2, kW, kH);
    for (int i = 0; i < 6; ++i) Turn(s.At(i, 0), i);
    s.Name("mech_turn", 0, 0, 6);
    Body(s.At(0, 1), 0, 0, false);
    for (int i = 1; i <= 4; ++i) Body(s.At(i, 1), i, 0, false);
    Body(s.At(5, 1), 0, 6, false);
    Body(s.At(6, 1), 2, -2, false);
    Body(s.At(7, 1), 0, 4, true);
    s.Name("mech_rig", 0, 1, 8);
    return s;
}

Sheet MakeMechWeapons() {
    Sheet s("mech_weapons", 8, 7, 32, 32);
    for (int i = 0; i < 8; ++i) {
        ChainGun(s.At(i, 0), i, false, false);
        ChainGun(s.At(i, 1), i, true, false);
    }
    s.Name("mech_chaingun", 0, 0, 8);
    ChainGun(s.At(0, 2), 0, false, true);
    s.Name("mech_chaingun_wreck", 0, 2);
    for (int i = 0; i < 5; ++i) Hatch(s.At(i, 3), i);
    s.Name("mech_hatch", 0, 3, 5);
    for (int i = 0; i < 6; ++i) Battery(s.At(i, 4), i == 5);
    s.Name("mech_rockets", 0, 4, 6);
    for (int i = 0; i < 6; ++i) Flap(s.At(i, 5), i);
    s.Name("mech_flap", 0, 5, 6);
    for (int i = 0; i < 8; ++i) HoleFlash(s.At(i, 6), i);
    s.Name("mech_flash", 0, 6, 8);
    return s;
}

}  // namespace artgen
