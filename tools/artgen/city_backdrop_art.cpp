// The city's backdrop buildings, drawn in greys for the theme to tint, a pixel
// a world unit so that the game can stack them by their pixel heights: bases
// with doors and shop fronts, floors with eight dark window panes each, roofs
// (flat with a ledge, stepped, with a mast), the lattice of a water tower's
// supports and its tank; and one lit window pane that the floors switch on
// over their dark panes.
#include "art.hpp"

namespace artgen {

namespace {

constexpr int kW = 64, kH = 20;

Color32 Grey(float v, std::uint8_t a = 255) {
    const auto g = static_cast<std::uint8_t>(v * 255.0f);
    return {g, g, g, a};
}

// The wall of a floor and its cornice line, shaded a little by the variant.
void Wall(Cell c, int variant) {
    const float body = 0.42f + 0.04f * static_cast<float>(variant % 2);
    c.Fill(2, 0, kW - 4, kH, Grey(body));
    c.VLine(2, 0, kH - 1, Grey(body + 0.12f));
    c.VLine(kW - 3, 0, kH - 1, Grey(body - 0.1f));
    if (variant >= 2) c.HLine(2, kW - 3, kH - 1, Grey(body + 0.15f));
}

void Base(Cell c, int variant) {
    Wall(c, variant);
    c.HLine(0, kW - 1, 0, Grey(0.6f));
    // A door, and shop windows either side of it.
    const int door = 26 + 4 * (variant % 2);
    c.Fill(door, 8, 8, 12, Grey(0.2f));
    c.Fill(6, 6, 14, 9, Grey(0.25f));
    c.Fill(42, 6, 14, 9, Grey(0.25f));
    if (variant % 2) c.Fill(4, 3, kW - 8, 2, Grey(0.7f));
}

// Eight panes five pixels wide, seven apart from x 4, rows 6 to 13: the lit
// pane covers one.
void Floor(Cell c, int variant) {
    Wall(c, variant);
    for (int i = 0; i < 8; ++i) {
        c.Fill(4 + 7 * i, 6, 5, 8, Grey(0.18f));
        c.HLine(4 + 7 * i, 8 + 7 * i, 14, Grey(0.55f));
    }
}

void Roof(Cell c, int variant) {
    switch (variant) {
        case 0:  // flat, a ledge along the top
            c.Fill(0, kH - 4, kW, 4, Grey(0.55f));
            c.Fill(8, kH - 8, 10, 4, Grey(0.4f));
            break;
        case 1:  // stepped
            c.Fill(2, kH - 6, kW - 4, 6, Grey(0.46f));
            c.Fill(12, kH - 12, kW - 24, 6, Grey(0.5f));
            c.Fill(22, kH - 16, kW - 44, 4, Grey(0.54f));
            break;
        default:  // flat with a mast
            c.Fill(0, kH - 3, kW, 3, Grey(0.55f));
            c.VLine(44, 1, kH - 4, Grey(0.35f));
            c.Line(40, kH - 4, 44, 6, Grey(0.35f));
            c.Line(48, kH - 4, 44, 6, Grey(0.35f));
            c.Dot(44, 0, Grey(1.0f));
            break;
    }
}

// Two legs and a cross brace, the middle 24 pixels of the cell.
void Strut(Cell c, bool crossed) {
    c.VLine(22, 0, kH - 1, Grey(0.3f));
    c.VLine(41, 0, kH - 1, Grey(0.3f));
    if (crossed) {
        c.Line(22, 0, 41, kH - 1, Grey(0.34f));
        c.Line(41, 0, 22, kH - 1, Grey(0.34f));
    } else {
        c.HLine(22, 41, kH / 2, Grey(0.34f));
    }
}

void Tank(Cell c) {
    c.Fill(18, 4, 28, kH - 4, Grey(0.45f));
    for (int x = 20; x < 46; x += 5) c.VLine(x, 5, kH - 1, Grey(0.38f));
    c.Line(16, 4, 32, 0, Grey(0.5f));
    c.Line(48, 4, 32, 0, Grey(0.5f));
    c.HLine(17, 47, 4, Grey(0.55f));
}

}  // namespace

Sheet MakeCityBuildings() {
    Sheet s("city_buildings", 4, 4, kW, kH);
    for (int i = 0; i < 2; ++i) {
        Base(s.At(i, 0), i);
        s.Name("base" + std::to_string(i), i, 0);
    }
    Strut(s.At(2, 0), true);
    s.Name("strut0", 2, 0);
    Strut(s.At(3, 0), false);
    s.Name("strut1", 3, 0);
    for (int i = 0; i < 4; ++i) {
        Floor(s.At(i, 1), i);
        s.Name("floor" + std::to_string(i), i, 1);
    }
    for (int i = 0; i < 3; ++i) {
        Roof(s.At(i, 2), i);
        s.Name("roof" + std::to_string(i), i, 2);
    }
    Tank(s.At(0, 3));
    s.Name("tank", 0, 3);
    return s;
}

Sheet MakeCityWindow() {
    Sheet s("city_window", 1, 1, 5, 8);
    Cell c = s.At(0, 0);
    c.Fill(0, 0, 5, 8, Hex(0xffe6a0));
    c.Fill(0, 0, 5, 1, Hex(0xfff6d8));
    c.HLine(0, 4, 4, Hex(0xd8b870));
    s.Name("window", 0, 0);
    return s;
}

}  // namespace artgen
