// The backdrops' moving decorations: hell's drifting ruins and the fires
// flickering in their windows, the figures that
// fall through its sky (three frames each, the first at the bottom of its
// column and the others above it), a firefly's glow, and a distant forest in
// two looks side by side (dark, and lit by the glow of far fires), a tuft
// of long grass, and a moth beating its wings (four frames, open to closed).
#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

// A ruined tower: a dark body and a jagged broken top.
void Ruin(Cell c, int variant) {
    const Color32 body = Hex(0x2a0c0c), edge = Hex(0x521a14);
    const int w = c.width(), h = c.height();
    const int left = 4 + variant % 2 * 2, right = w - 5 - variant % 3;
    for (int x = left; x <= right; ++x) {
        // The broken top rises and falls along the tower.
        const int top = 6 + static_cast<int>(6 * std::fabs(std::sin(x * 0.9f + variant * 1.7f)));
        c.VLine(x, top, h - 1, x == left || x == right ? edge : body);
        c.Dot(x, top, edge);
    }
}

// The fires behind a ruin's windows, a different few lit in each pattern;
// they fit inside every ruin.
void Windows(Cell c, int pattern) {
    const Color32 window = Hex(0xff8a30), glow = Hex(0xffd070);
    for (int y = 18; y < c.height() - 6; y += 8)
        for (int x = 9; x < 23; x += 6)
            if ((x / 6 + y / 8 + pattern) % 3 != 0) {
                c.Fill(x, y, 2, 3, window);
                c.Dot(x, y + 1, glow);
            }
}

// A falling figure, arms and legs flung out; `frame` swings them.
void Figure(Cell c, Color32 skin, Color32 cloth, int frame) {
    const Color32 outline = Hex(0x180808);
    const int swing = frame - 1;  // -1, 0, 1
    c.Disc(8, 4, 2.2f, outline);
    c.Disc(8, 4, 1.5f, skin);
    c.Fill(7, 6, 3, 5, cloth);
    c.Line(7, 7, 3, 4 + swing, skin);
    c.Line(9, 7, 13, 4 - swing, skin);
    c.Line(7, 10, 5, 14 - swing, cloth);
    c.Line(9, 10, 11, 14 + swing, cloth);
}

// A soft round glow, brightest in its middle.
void Glow(Cell c, std::uint32_t rgb) {
    const float m = (c.width() - 1) / 2.0f;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float d = std::hypot(x - m, y - m) / m;
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            if (a > 0.02f) c.Dot(x, y, Hex(rgb, static_cast<std::uint8_t>(255 * a * a)));
        }
}

// A tuft of long grass standing on the cell's bottom edge: blades of a few
// greens leaning a little either way, tips lighter.
void Tuft(Cell c) {
    const int h = c.height();
    const Color32 dark = Hex(0x2c5a1c), mid = Hex(0x4a8a2a), tip = Hex(0x8cc850);
    for (int b = 0; b < 7; ++b) {
        const int foot = 2 + b * 2;
        const int top = 2 + (b * 5) % 6;
        const int lean = (b % 3) - 1;
        c.Line(foot, h - 1, foot + 2 * lean, top, b % 2 ? mid : dark);
        c.Dot(foot + 2 * lean, top, tip);
    }
}

// A far treeline; `lit` paints the glow of fires behind it and on its tops.
void Forest(Cell c, bool lit) {
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y) {
        if (!lit) break;
        const float t = static_cast<float>(y) / h;
        const auto a = static_cast<std::uint8_t>(std::clamp(200.0f * t * t, 0.0f, 255.0f));
        c.HLine(0, w - 1, y, Hex(0xff6a20, a));
    }
    for (int x = 0; x < w; ++x) {
        // Pines of a few heights, their points every few pixels.
        const float crown = 0.5f + 0.5f * std::sin(x * 0.21f) * std::sin(x * 0.057f + 1.0f);
        const int tip = 6 + static_cast<int>(30 * (1.0f - crown)) + std::abs(x % 9 - 4) * 3;
        c.VLine(x, std::min(tip, h - 1), h - 1, lit ? Hex(0x301408) : Hex(0x0c1410));
        if (lit && x % 9 == 4) c.Dot(x, std::min(tip, h - 1), Hex(0xffb050));
    }
}

// A pale moth seen from above; `frame` 0 has its wings spread, 3 folded.
void Moth(Cell c, int frame) {
    const Color32 body = Hex(0x4a3a28), wing = Hex(0xe8dcb8), edge = Hex(0x8a7a58);
    const int spread = 6 - 2 * frame;  // 6, 4, 2, 0
    const int lift = frame;            // the wings rise as they close
    for (int side : {-1, 1}) {
        const int tip = 8 + side * (1 + spread);
        c.Line(8, 8, tip, 5 + lift, edge);
        c.Line(8, 9, tip, 7 + lift, wing);
        c.Line(8, 9, tip, 6 + lift, wing);
        c.Line(8, 10, 8 + side * (1 + spread / 2), 11, wing);
    }
    c.VLine(8, 6, 11, body);
    c.Dot(7, 5, body);
    c.Dot(9, 5, body);
}

}  // namespace

Sheet MakeBackdropDecor() {
    Sheet s("backdrop_decor", 4, 4, 16, 16);
    // Each figure's first frame is the bottom cell of its column.
    for (int f = 0; f < 3; ++f) {
        Figure(s.At(0, 2 - f), Hex(0xc89070), Hex(0x6a2010), f);
        Figure(s.At(1, 2 - f), Hex(0x9aa070), Hex(0x303040), f);
    }
    s.Name("denizen_a", 0, 2);
    s.Name("denizen_b", 1, 2);
    Glow(s.At(2, 0), 0xd8ff60);
    s.Name("firefly", 2, 0);
    Tuft(s.At(3, 0));
    s.Name("grass_tuft", 3, 0);
    for (int f = 0; f < 4; ++f) Moth(s.At(f, 3), f);
    s.Name("moth", 0, 3, 4);
    return s;
}

Sheet MakeHellRuins() {
    Sheet s("hell_ruins", 4, 2, 32, 64);
    for (int i = 0; i < 4; ++i) Ruin(s.At(i, 0), i);
    s.Name("ruin", 0, 0, 4);
    for (int i = 0; i < 3; ++i) Windows(s.At(i, 1), i);
    s.Name("ruin_windows", 0, 1, 3);
    return s;
}

Sheet MakeFarForest() {
    Sheet s("far_forest", 2, 1, 256, 64);
    Forest(s.At(0, 0), false);
    Forest(s.At(1, 0), true);
    s.Name("forest", 0, 0, 2);
    return s;
}

}  // namespace artgen
