// The heroes' drones and the glows of the flex powers: the gun drone and the
// saw-blade drone (two rotor frames each), the golden light, the shield and the
// air flex's burst.
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

// A round grey hull with a dark eye, a rotor on a mast above (its blades wide
// or foreshortened) and, for the gun drone, a barrel to the right.
void DroneCell(Cell c, int rotor, bool saw) {
    const Color32 hull = saw ? Hex(0x8a6a3a) : Hex(0x6a7480), shade = Hex(0x3a4048);
    c.VLine(7, 3, 5, shade);
    if (rotor == 0)
        c.HLine(1, 14, 3, Hex(0xc8ccd0));
    else
        c.HLine(5, 10, 3, Hex(0xc8ccd0));
    c.Disc(7.5f, 9.0f, 4.0f, hull);
    c.HLine(4, 11, 12, shade);
    c.Disc(8.5f, 8.5f, 1.5f, Hex(0x101418));
    c.Dot(9, 8, Hex(0xff3020));
    if (!saw) {
        c.Fill(11, 9, 4, 2, Hex(0x2a2a2a));
    } else {
        // The saw's blade, in front and low.
        c.Ring(12.5f, 12.5f, 1.0f, 3.0f, Hex(0xd8d8e0));
        c.Dot(12, 12, shade);
    }
}

// A soft ring of light of the glow's colour.
void GlowCell(Cell c, Color32 inner, Color32 outer) {
    c.Ring(7.5f, 7.5f, 5.0f, 7.0f, outer);
    c.Ring(7.5f, 7.5f, 3.0f, 5.0f, inner);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f;
        c.Dot(static_cast<int>(7.5f + 7.0f * std::cos(a)),
              static_cast<int>(7.5f + 7.0f * std::sin(a)), inner);
    }
}

}  // namespace

Sheet MakeFlexDrones() {
    Sheet s("flex_drones", 7, 1, 16, 16);
    DroneCell(s.At(0, 0), 0, false);
    DroneCell(s.At(1, 0), 1, false);
    s.Name("drone", 0, 0, 2);
    DroneCell(s.At(2, 0), 0, true);
    DroneCell(s.At(3, 0), 1, true);
    s.Name("drone_saw", 2, 0, 2);
    GlowCell(s.At(4, 0), Hex(0xfff0a0, 220), Hex(0xffc030, 140));
    s.Name("flex_golden", 4, 0);
    GlowCell(s.At(5, 0), Hex(0xa0e0ff, 220), Hex(0x4080ff, 140));
    s.Name("flex_shield", 5, 0);
    GlowCell(s.At(6, 0), Hex(0xffffff, 220), Hex(0xb0b0b0, 120));
    s.Name("flex_air", 6, 0);
    return s;
}

}  // namespace artgen
