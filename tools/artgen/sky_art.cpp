// Bits of the sky and the view: the arrows at the screen's edge that point at
// what lies off screen (the rescue arrow toward a caged hero, the boss arrow
// and the boss's falling triangle; each drawn pointing right), and a band of
// hell's heat haze and a star of the night sky.
#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

// An arrow pointing right, outlined so it reads over any backdrop.
void Arrow(Cell c, Color32 fill, Color32 light) {
    const Color32 outline = Hex(0x101010);
    const int mid = c.height() / 2;
    // The head: a wedge from x 14 to the tip at x 29.
    for (int x = 13; x <= 30; ++x) {
        const int half = (30 - x) * 11 / 17;
        c.VLine(x, mid - half - 1, mid + half + 1, outline);
    }
    for (int x = 14; x <= 28; ++x) {
        const int half = (29 - x) * 10 / 16;
        c.VLine(x, mid - half, mid + half, fill);
    }
    // The shaft.
    c.Fill(2, mid - 4, 13, 9, outline);
    c.Fill(3, mid - 3, 12, 7, fill);
    c.HLine(3, 20, mid - 2, light);
}

void FallingTriangle(Cell c) {
    const Color32 outline = Hex(0x101010), fill = Hex(0xe03020), light = Hex(0xff9070);
    // Pointing down: wide at the top, the tip at the bottom.
    for (int y = 4; y <= 28; ++y) {
        const int half = (28 - y) * 13 / 24;
        c.HLine(16 - half - 1, 16 + half + 1, y, outline);
        if (y > 4 && y < 28) c.HLine(16 - half + 1, 16 + half - 1, y, y < 9 ? light : fill);
    }
}

// A soft band of hot air: wavering streaks, brightest along its middle and
// fading to nothing at its top, bottom and ends, with clear gaps between the
// streaks where the picture shows through untouched.
void HazeBand(Cell c) {
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y) {
        const float v = 1.0f - std::abs(y - (h - 1) / 2.0f) / (h / 2.0f);
        for (int x = 0; x < w; ++x) {
            const float u = 1.0f - std::abs(x - (w - 1) / 2.0f) / (w / 2.0f);
            const float streak =
                std::clamp((std::sin(x * 0.7f + y * 0.9f) - 0.3f) / 0.7f, 0.0f, 1.0f);
            const float a = std::clamp(v * v * std::min(1.0f, 3.0f * u) * streak, 0.0f, 1.0f);
            if (a > 0.02f) c.Dot(x, y, Hex(0xffffff, static_cast<std::uint8_t>(255 * a)));
        }
    }
}

// A four-pointed star with a soft core.
void Star(Cell c) {
    const float m = (c.width() - 1) / 2.0f;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float dx = std::abs(x - m), dy = std::abs(y - m);
            const float core = std::max(0.0f, 1.0f - std::hypot(dx, dy) / 5.0f);
            const float rays = std::max(0.0f, 1.0f - std::min(dx, dy) / 1.5f) *
                               std::max(0.0f, 1.0f - std::max(dx, dy) / m);
            const float a = std::clamp(core + rays, 0.0f, 1.0f);
            if (a > 0.02f) c.Dot(x, y, Hex(0xfff8e0, static_cast<std::uint8_t>(255 * a)));
        }
}

}  // namespace

Sheet MakeSky() {
    Sheet s("sky_bits", 5, 1, 32, 32);
    Arrow(s.At(0, 0), Hex(0xf8d030), Hex(0xfff0a0));
    s.Name("rescue_arrow", 0, 0);
    Arrow(s.At(1, 0), Hex(0xe03020), Hex(0xff9070));
    s.Name("boss_arrow", 1, 0);
    FallingTriangle(s.At(2, 0));
    s.Name("boss_falling", 2, 0);
    HazeBand(s.At(3, 0));
    s.Name("heat_haze", 3, 0);
    Star(s.At(4, 0));
    s.Name("star", 4, 0);
    return s;
}

}  // namespace artgen
