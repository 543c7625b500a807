// The rockets and shells: the bombardment rocket and shell, the launch rocket,
// the seeking, straight-boost, drunk, massive, tank and remote-steered rockets,
// the heavy shell, and the cross that marks where a bombardment will land. Each
// is drawn nose to the left, as a shot flying left is shown unturned.
#include "art.hpp"

namespace artgen {

namespace {

// A finned rocket body from x0 to x1 along the middle row: `body` the tube,
// `nose` its tip, `fins` the tail; `thick` 1 or 2 rows either side of the middle.
void RocketBody(Cell c, int x0, int x1, int thick, Color32 body, Color32 nose, Color32 fins) {
    c.Fill(x0 + 2, 8 - thick, x1 - x0 - 2, 2 * thick, body);
    c.HLine(x0 + 2, x1 - 1, 8 - thick, Hex(0xffffff, 90));
    c.Fill(x0, 8 - thick + 1, 2, 2 * thick - 2 > 0 ? 2 * thick - 2 : 1, nose);
    c.Dot(x0 + 1, 8 - thick, nose);
    c.Dot(x0 + 1, 7 + thick, nose);
    c.Line(x1 - 2, 8 - thick, x1, 8 - thick - 2, fins);
    c.Line(x1 - 2, 7 + thick, x1, 9 + thick, fins);
}

// The shell: a fat olive body with a brass band and a pointed cap.
void ShellCell(Cell c, Color32 body) {
    c.Disc(6.0f, 8.0f, 3.0f, body);
    c.Fill(6, 5, 6, 6, body);
    c.VLine(11, 5, 10, Hex(0xc8a040));
    c.Fill(12, 6, 2, 4, Hex(0x3a3a30));
    c.Dot(3, 8, Hex(0xd0d0c0));
    c.HLine(6, 10, 5, Hex(0xffffff, 80));
}

// The aiming cross: a red X with a white rim.
void CrossCell(Cell c) {
    for (int k = 0; k < 11; ++k) {
        c.Dot(2 + k, 2 + k, Hex(0xffffff, 160));
        c.Dot(2 + k, 12 - k, Hex(0xffffff, 160));
        c.Dot(3 + k, 2 + k, Hex(0xff2a1a));
        c.Dot(3 + k, 12 - k, Hex(0xff2a1a));
    }
}

}  // namespace

Sheet MakeRockets() {
    Sheet s("rockets", 12, 1, 16, 16);
    RocketBody(s.At(0, 0), 2, 14, 1, Hex(0x8a8a7a), Hex(0xd03020), Hex(0x4a4a40));
    s.Name("bombardment_rocket", 0, 0);
    ShellCell(s.At(1, 0), Hex(0x5a6a3a));
    s.Name("bombardment_shell", 1, 0);
    RocketBody(s.At(2, 0), 2, 14, 1, Hex(0xd0c8b0), Hex(0xf0a020), Hex(0x806030));
    s.Name("launch_rocket", 2, 0);
    CrossCell(s.At(3, 0));
    s.Name("cross", 3, 0);
    RocketBody(s.At(4, 0), 2, 14, 1, Hex(0x6a7a8a), Hex(0x40e0ff), Hex(0x303a44));
    s.Name("seeking_rocket", 4, 0);
    RocketBody(s.At(5, 0), 1, 15, 1, Hex(0x9a5a30), Hex(0xe0e0d0), Hex(0x5a3018));
    s.Name("straight_rocket", 5, 0);
    RocketBody(s.At(6, 0), 3, 13, 1, Hex(0x7a9a40), Hex(0xff60c0), Hex(0x405020));
    s.Name("drunk_rocket", 6, 0);
    RocketBody(s.At(7, 0), 0, 15, 2, Hex(0x505860), Hex(0xffd040), Hex(0x2a3038));
    s.Name("massive_rocket", 7, 0);
    RocketBody(s.At(8, 0), 1, 15, 2, Hex(0x6a5a30), Hex(0xff4020), Hex(0x3a3018));
    s.Name("tank_rocket", 8, 0);
    RocketBody(s.At(9, 0), 2, 14, 1, Hex(0xc0c0c8), Hex(0x30ff60), Hex(0x606068));
    s.At(9, 0).Dot(8, 5, Hex(0x30ff60));  // the receiver's lamp
    s.Name("remote_rocket", 9, 0);
    ShellCell(s.At(10, 0), Hex(0x4a4a50));
    s.Name("heavy_shell", 10, 0);
    // A short streak for the heavy shell's fast trail.
    s.At(11, 0).HLine(2, 13, 8, Hex(0xfff0c0, 180));
    s.At(11, 0).HLine(5, 10, 7, Hex(0xffffff, 120));
    s.Name("shell_streak", 11, 0);
    return s;
}

}  // namespace artgen
