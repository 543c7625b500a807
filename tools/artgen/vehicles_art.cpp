// The vehicles heroes arrive and leave in: the helicopter's body turning
// through twelve frames, its rotors (clean and bloody) and the pieces it breaks
// into; the truck with its wheels in two frames and eleven grades of blood, its
// drips, and the little car left at an arrival portal.
#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kOlive = Hex(0x5a6b3a);
constexpr Color32 kOliveDark = Hex(0x3a4626);
constexpr Color32 kOliveLight = Hex(0x7a8c52);
constexpr Color32 kGlass = Hex(0x9fd3e8);
constexpr Color32 kGlassDark = Hex(0x4a7890);
constexpr Color32 kSteel = Hex(0x2a2a2e);
constexpr Color32 kBlood = Hex(0x8a0c0c);
constexpr Color32 kBloodDark = Hex(0x540606);

// A filled ellipse.
void Ellipse(Cell& c, float cx, float cy, float rx, float ry, Color32 colour) {
    if (rx <= 0.0f || ry <= 0.0f) return;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) c.Dot(x, y, colour);
        }
}

// The helicopter seen at `degrees` about its upright axis: 0 nose to the right,
// 180 nose to the left, 90 and 270 nose-on. The cell's bottom is the skids'
// level; the rotor mast rises to the top rotor's height.
void HelicopterBody(Cell c, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float k = std::cos(a);               // how far the length shows, signed by facing
    const float side = std::abs(std::sin(a));  // how much of the nose or tail faces us
    const float cx = 32.0f, cy = 22.0f;
    // Tail boom and fin behind the cabin (drawn first: the cabin hides it nose-on).
    const float tail = -26.0f * k;
    const int x0 = static_cast<int>(cx), x1 = static_cast<int>(cx + tail);
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) c.Fill(x, 18, 1, 3, kOliveDark);
    c.Fill(static_cast<int>(cx + tail) - 1, 11, 3, 9, kOliveDark);
    // Cabin: long side-on, round nose-on.
    const float rx = 5.0f + 9.0f * std::abs(k);
    Ellipse(c, cx, cy, rx + 1.0f, 9.0f, kOliveDark);
    Ellipse(c, cx, cy, rx, 8.0f, kOlive);
    Ellipse(c, cx - 2.0f * k, cy - 3.0f, rx * 0.7f, 3.0f, kOliveLight);
    // The windscreen on the nose, wide when the nose faces us.
    const float wx = cx + 7.0f * k;
    Ellipse(c, wx, cy - 1.0f, 2.0f + 4.0f * side + 1.5f * std::abs(k), 4.0f, kGlassDark);
    Ellipse(c, wx + 0.5f * k, cy - 2.0f, 1.5f + 3.0f * side + std::abs(k), 2.5f, kGlass);
    // Mast and rotor hub.
    c.Fill(static_cast<int>(cx) - 1, 6, 3, 8, kSteel);
    c.Fill(static_cast<int>(cx) - 3, 5, 7, 2, kSteel);
    // Skids on struts.
    const int half = static_cast<int>(4.0f + 10.0f * std::abs(k));
    c.HLine(static_cast<int>(cx) - half, static_cast<int>(cx) + half, 37, kSteel);
    if (side > 0.3f)
        c.HLine(static_cast<int>(cx) - half + 1, static_cast<int>(cx) + half - 1, 38, kSteel);
    c.VLine(static_cast<int>(cx) - half / 2, 30, 37, kSteel);
    c.VLine(static_cast<int>(cx) + half / 2, 30, 37, kSteel);
}

// The top rotor spinning: the blades across, or end-on with a blur.
void TopRotor(Cell c, bool across, bool bloody) {
    const int y = c.height() / 2;
    if (across) {
        c.HLine(2, 61, y, kSteel);
        c.HLine(4, 59, y - 1, Hex(0x505058, 140));
    } else {
        c.HLine(22, 41, y, kSteel);
        c.HLine(6, 57, y - 1, Hex(0x505058, 70));
    }
    if (!bloody) return;
    for (int x : {5, 11, 19, 26, 38, 45, 52, 58})
        if (across || (x > 20 && x < 43)) {
            c.Dot(x, y, kBlood);
            c.Dot(x + 1, y + 1, kBloodDark);
        }
}

// The tail rotor: a cross, or the same turned by an eighth.
void TailRotor(Cell c, bool turned) {
    const float cx = 32.0f, cy = c.height() / 2.0f;
    const float d = 4.5f;
    if (turned) {
        c.Line(static_cast<int>(cx - d), static_cast<int>(cy - d), static_cast<int>(cx + d),
               static_cast<int>(cy + d), kSteel);
        c.Line(static_cast<int>(cx - d), static_cast<int>(cy + d), static_cast<int>(cx + d),
               static_cast<int>(cy - d), kSteel);
    } else {
        c.HLine(static_cast<int>(cx - d - 1), static_cast<int>(cx + d + 1), static_cast<int>(cy),
                kSteel);
        c.VLine(static_cast<int>(cx), static_cast<int>(cy - d - 1), static_cast<int>(cy + d + 1),
                kSteel);
    }
    c.Disc(cx + 0.5f, cy + 0.5f, 1.2f, Hex(0x707078));
}

// The pieces the helicopter breaks into.
void GibCabin(Cell c) {
    Ellipse(c, 12.0f, 9.0f, 9.0f, 6.0f, kOliveDark);
    Ellipse(c, 12.0f, 9.0f, 8.0f, 5.0f, kOlive);
    c.Line(4, 4, 9, 12, Hex(0x201c18));  // torn edge
    Ellipse(c, 16.0f, 8.0f, 3.0f, 2.5f, kGlass);
}
void GibTail(Cell c) {
    c.Fill(2, 8, 16, 3, kOliveDark);
    c.Fill(17, 3, 3, 9, kOliveDark);
    c.Dot(2, 9, Hex(0x201c18));
}
void GibBlade(Cell c) {
    c.HLine(1, 22, 8, kSteel);
    c.HLine(3, 20, 7, Hex(0x505058));
}
void GibSkid(Cell c) {
    c.HLine(2, 20, 12, kSteel);
    c.VLine(7, 6, 12, kSteel);
    c.VLine(15, 6, 12, kSteel);
}
void GibDoor(Cell c) {
    c.Fill(6, 3, 11, 10, kOliveDark);
    c.Fill(7, 4, 9, 8, kOlive);
    c.Fill(9, 5, 5, 3, kGlass);
}

// The truck driving right: a flatbed with a cab, its wheels turned by `frame`
// and its front and bumper splashed with `blood` (0 clean … 10 soaked).
void Truck(Cell c, int frame, int blood) {
    const Color32 body = Hex(0x4e5a34), dark = Hex(0x323a20), canvas = Hex(0x7a7250);
    // Canvas cover over the bed, where the heroes ride.
    c.Fill(6, 30, 32, 16, canvas);
    c.HLine(6, 37, 30, Hex(0x5a5438));
    for (int x = 10; x < 38; x += 8) c.VLine(x, 30, 45, Hex(0x5a5438));
    // Bed and chassis.
    c.Fill(4, 46, 48, 6, dark);
    // Cab.
    c.Fill(38, 32, 16, 14, body);
    c.Fill(44, 34, 8, 6, kGlass);
    c.Fill(52, 40, 6, 8, body);    // bonnet
    c.Fill(56, 46, 4, 4, kSteel);  // bumper
    // Wheels.
    for (int wx : {14, 46}) {
        c.Disc(wx + 0.5f, 53.5f, 6.0f, kSteel);
        c.Disc(wx + 0.5f, 53.5f, 2.5f, Hex(0x707070));
        if (frame % 2 == 0) {
            c.HLine(wx - 4, wx + 4, 53, Hex(0x505050));
        } else {
            c.VLine(wx, 49, 57, Hex(0x505050));
        }
    }
    // Blood: more and higher up the front as the count grows.
    for (int i = 0; i < blood * 3; ++i) {
        const int bx = 60 - (i * 7) % 12, by = 50 - (i * 5) % (4 + blood * 2);
        c.Dot(bx, by, i % 3 == 0 ? kBloodDark : kBlood);
        if (blood > 5) c.Dot(bx - 1, by + 1, kBlood);
    }
}

void Drip(Cell c) {
    c.VLine(32, 20, 36, kBlood);
    c.Disc(32.5f, 38.0f, 1.8f, kBlood);
}

// A small red car, facing right.
void Car(Cell c) {
    const Color32 red = Hex(0xb02020), redDark = Hex(0x701010);
    c.Fill(8, 44, 48, 8, red);
    c.Fill(18, 36, 24, 8, redDark);
    c.Fill(20, 38, 9, 5, kGlass);
    c.Fill(31, 38, 9, 5, kGlass);
    for (int wx : {17, 47}) {
        c.Disc(wx + 0.5f, 53.5f, 4.5f, kSteel);
        c.Disc(wx + 0.5f, 53.5f, 1.5f, Hex(0x909090));
    }
    c.Fill(54, 45, 3, 2, Hex(0xffe070));  // head lamp
}

}  // namespace

std::vector<Sheet> MakeVehicles() {
    std::vector<Sheet> sheets;
    // Twelve turning frames: 0 faces right, 4 left, and 4 … 11 swing back round.
    Sheet heli("helicopter", 12, 1, 64, 40);
    for (int f = 0; f < 12; ++f)
        HelicopterBody(heli.At(f, 0), f <= 4 ? 45.0f * f : 180.0f + 22.5f * (f - 4));
    heli.Name("heli_body", 0, 0, 12);
    sheets.push_back(std::move(heli));

    Sheet parts("helicopter_parts", 4, 2, 64, 12);
    TopRotor(parts.At(0, 0), true, false);
    TopRotor(parts.At(1, 0), false, false);
    parts.Name("heli_rotor", 0, 0, 2);
    TopRotor(parts.At(2, 0), true, true);
    TopRotor(parts.At(3, 0), false, true);
    parts.Name("heli_rotor_bloody", 2, 0, 2);
    TailRotor(parts.At(0, 1), false);
    TailRotor(parts.At(1, 1), true);
    parts.Name("heli_tail_rotor", 0, 1, 2);
    sheets.push_back(std::move(parts));

    Sheet gibs("helicopter_gibs", 5, 1, 24, 16);
    GibCabin(gibs.At(0, 0));
    GibTail(gibs.At(1, 0));
    GibBlade(gibs.At(2, 0));
    GibSkid(gibs.At(3, 0));
    GibDoor(gibs.At(4, 0));
    for (int i = 0;
         const char* name : {"gib_cabin", "gib_tail", "gib_blade", "gib_skid", "gib_door"})
        gibs.Name(name, i++, 0);
    sheets.push_back(std::move(gibs));

    // Columns: blood 10 (soaked) at 0 … clean at 10; the rows are the two wheel
    // frames; the third row holds the drip and the car.
    Sheet truck("truck", 11, 3, 64, 64);
    for (int column = 0; column < 11; ++column)
        for (int row = 0; row < 2; ++row) Truck(truck.At(column, row), row, 10 - column);
    truck.Name("truck_clean", 10, 0);
    Drip(truck.At(0, 2));
    truck.Name("truck_drip", 0, 2);
    Car(truck.At(1, 2));
    truck.Name("nyvette_car", 1, 2);
    sheets.push_back(std::move(truck));
    return sheets;
}

}  // namespace artgen
