// What hangs over a unit: the parachute a dropped soldier or hero drifts down
// under (open, half squashed and squashed flat by someone standing on it), and
// the golden halo over a blessed hero, a glint running once around it in twelve
// frames.
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

// Silk panels of white and sand, clear against the sky and the jungle alike.
constexpr Color32 kRim = Hex(0x5a5040);
constexpr Color32 kPanel = Hex(0xc8b88a);
constexpr Color32 kPanelLight = Hex(0xf0ecdc);
constexpr Color32 kCord = Hex(0x8a8270);
constexpr Color32 kHarness = Hex(0x4a3a22);

// A canopy `height` pixels tall over the row `bottom`, `half` pixels either side
// of the cell's middle; `dent` pushes its top down in the middle (a weight on
// it). Its panels alternate light and dark, its hem is scalloped, and four cords
// run from the hem to the harness at the cell's foot.
void Canopy(Cell c, int bottom, int height, float half, int dent) {
    const float mid = 15.5f;
    for (int x = 0; x < 32; ++x) {
        const float u = (x + 0.5f - mid) / half;
        if (std::abs(u) > 1.0f) continue;
        // The dome's top over this column, pressed down near the middle.
        const float press = dent * std::max(0.0f, 1.0f - std::abs(u) * 2.5f);
        const int top = bottom - static_cast<int>(std::round(height * std::sqrt(1.0f - u * u))) +
                        static_cast<int>(std::round(press));
        const bool light = static_cast<int>(std::floor((u + 1.0f) * 3.0f)) % 2 == 0;
        c.VLine(x, top, bottom, light ? kPanelLight : kPanel);
        c.Dot(x, top, kRim);
        // The scalloped hem: every fourth column hangs a pixel lower.
        c.Dot(x, bottom, kRim);
        if (x % 4 == 1) c.Dot(x, bottom + 1, kRim);
    }
    const int hem = bottom + 1;
    const int l = static_cast<int>(mid - half) + 1, r = static_cast<int>(mid + half) - 1;
    for (int x : {l, l + static_cast<int>(half * 0.55f), r - static_cast<int>(half * 0.55f), r})
        c.Line(x, hem, x < 16 ? 15 : 16, 29, kCord);
    c.Fill(14, 29, 4, 3, kHarness);
}

void Halo(Cell c, int frame) {
    const float cx = 7.5f, cy = 8.0f, rx = 6.0f, ry = 2.2f;
    const Color32 back = Hex(0xb08a18), front = Hex(0xf0c830), glint = Hex(0xfffbe0);
    const float glintAngle = 6.2831853f * static_cast<float>(frame) / 12.0f;
    for (int i = 0; i < 96; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 96.0f;
        const int x = static_cast<int>(std::floor(cx + rx * std::cos(a)));
        const int y = static_cast<int>(std::floor(cy + ry * std::sin(a)));
        // The far half (above the middle) is in the halo's own shade.
        c.Dot(x, y, std::sin(a) < 0.0f ? back : front);
    }
    // The glint and its two neighbours along the ring.
    for (float d : {-0.25f, 0.0f, 0.25f}) {
        const float a = glintAngle + d;
        c.Dot(static_cast<int>(std::floor(cx + rx * std::cos(a))),
              static_cast<int>(std::floor(cy + ry * std::sin(a))), glint);
    }
}

}  // namespace

Sheet MakeParachute() {
    Sheet s("parachute", 3, 1, 32, 32);
    Canopy(s.At(0, 0), 12, 10, 14.0f, 0);  // open
    Canopy(s.At(1, 0), 14, 7, 15.0f, 2);   // half squashed
    Canopy(s.At(2, 0), 17, 4, 15.5f, 3);   // squashed flat
    s.Name("open", 0, 0);
    s.Name("half", 1, 0);
    s.Name("squashed", 2, 0);
    return s;
}

Sheet MakeHalo() {
    Sheet s("halo", 12, 1);
    for (int f = 0; f < 12; ++f) Halo(s.At(f, 0), f);
    s.Name("halo", 0, 0, 12);
    return s;
}

}  // namespace artgen
