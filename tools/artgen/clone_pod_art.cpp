// The clone pod, "clone_pod": one row of 32 x 64 pixel columns. A ribbed
// purple capsule with a glowing window and a pair of doors down its front:
// 0 closed, 1 to 5 the doors parting to wide open (3 with a soldier pushed out
// between them, 4 with his boots going), 6 open and empty as 5, 7 the broken
// shell, split and dark.

#include <algorithm>

#include "art.hpp"

namespace artgen {

namespace {

const Color32 kShell = Hex(0x5c4a78), kShellDark = Hex(0x2e2240), kRib = Hex(0x8a74a8),
              kGlow = Hex(0x7cf0c8), kInside = Hex(0x140c1c), kDoor = Hex(0x6e6488),
              kSoldier = Hex(0x9a3a2a), kSkin = Hex(0xe0b090), kBurnt = Hex(0x3a3030);

// The capsule: rounded ends, ribs and the roof hook.
void Shell(Cell c, bool broken) {
    const Color32 body = broken ? kBurnt : kShell;
    c.Fill(4, 8, 24, 50, body);
    c.Disc(16.0f, 10.0f, 12.0f, body);
    c.Disc(16.0f, 56.0f, 8.0f, body);
    c.Fill(12, 0, 8, 6, kShellDark);  // where it hung from the ceiling
    for (int y = 10; y < 58; y += 8) c.HLine(4, 27, y, broken ? kShellDark : kRib);
    c.VLine(4, 8, 57, kShellDark);
    c.VLine(27, 8, 57, kShellDark);
}

// The doors apart by `open` pixels each way (0 shut), over the dark inside.
void Doors(Cell c, int open) {
    c.Fill(8, 18, 16, 36, kInside);
    const int w = std::max(0, 8 - open);
    if (w > 0) {
        c.Fill(8, 18, w, 36, kDoor);
        c.Fill(24 - w, 18, w, 36, kDoor);
        c.VLine(8 + w - 1, 18, 53, kShellDark);
        c.VLine(24 - w, 18, 53, kShellDark);
    }
    if (open == 0) c.Disc(16.0f, 28.0f, 3.0f, kGlow);  // the window of a full pod
}

void Soldier(Cell c, int y0) {
    c.Disc(16.0f, static_cast<float>(y0), 3.0f, kSkin);
    c.Fill(13, y0 + 3, 6, 10, kSoldier);
    c.Fill(13, y0 + 13, 2, 6, kShellDark);
    c.Fill(17, y0 + 13, 2, 6, kShellDark);
}

}  // namespace

Sheet MakeClonePod() {
    Sheet s("clone_pod", 8, 1, 32, 64);
    const int opens[6] = {0, 2, 4, 6, 7, 8};
    for (int f = 0; f < 6; ++f) {
        Shell(s.At(f, 0), false);
        Doors(s.At(f, 0), opens[f]);
    }
    // The throw: a soldier between the doors, then only his boots.
    Soldier(s.At(3, 0), 26);
    Soldier(s.At(4, 0), 40);
    Shell(s.At(6, 0), false);
    Doors(s.At(6, 0), 8);
    Cell broken = s.At(7, 0);
    Shell(broken, true);
    broken.Fill(8, 18, 16, 36, kInside);
    broken.Line(6, 20, 26, 44, kShellDark);
    broken.Line(26, 16, 8, 50, kShellDark);
    s.Name("closed", 0, 0);
    s.Name("opening", 1, 0, 5);
    s.Name("broken", 7, 0);
    return s;
}

}  // namespace artgen
