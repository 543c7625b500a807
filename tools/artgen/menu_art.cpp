// The menus' sheet: the highlight bar's seven frames (it flares open, then
// settles between the last two), the backdrop of the menu screens and a
// panel for popups; below them the title's shine and its glow.
#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {
constexpr int kW = 512, kH = 64;

// A bar that is `open` (0 to 1) of its full width, with a bright core.
void Bar(Cell c, float open, float glow) {
    const int half = std::max(8, static_cast<int>(open * (kW / 2 - 8)));
    const int x0 = kW / 2 - half, x1 = kW / 2 + half - 1;
    for (int y = 10; y < kH - 10; ++y) {
        const float d = std::fabs((y - kH / 2 + 0.5f) / (kH / 2 - 10.0f));
        const auto a = static_cast<std::uint8_t>(std::clamp(230.0f * (1.0f - d * d), 0.0f, 255.0f));
        const std::uint32_t rgb = d < 0.35f * glow ? 0xffd070 : 0xe07018;
        c.HLine(x0, x1, y, Hex(rgb, a));
    }
    // Chevrons at both ends point at the item.
    for (int i = 0; i < 10; ++i) {
        c.VLine(x0 - 12 + i, kH / 2 - i, kH / 2 + i, Hex(0xffffff, 200));
        c.VLine(x1 + 12 - i, kH / 2 - i, kH / 2 + i, Hex(0xffffff, 200));
    }
}
}  // namespace

Sheet MakeMenu() {
    Sheet s("menu", 7, 3, kW, kH);
    const float open[7] = {0.15f, 0.45f, 0.75f, 1.0f, 1.05f, 0.95f, 1.0f};
    for (int f = 0; f < 7; ++f) Bar(s.At(f, 0), std::min(open[f], 1.0f), f >= 5 ? 1.0f : 0.6f);
    {  // backdrop: dusk, darker at the top
        Cell c = s.At(0, 1);
        for (int y = 0; y < kH; ++y) {
            const auto t = static_cast<float>(y) / kH;
            const auto r = static_cast<std::uint8_t>(20 + 60 * t);
            const auto g = static_cast<std::uint8_t>(16 + 24 * t);
            const auto b = static_cast<std::uint8_t>(48 + 20 * t);
            c.HLine(0, kW - 1, y, Color32{r, g, b, 255});
        }
    }
    {  // panel: a dark framed box
        Cell c = s.At(1, 1);
        c.Fill(0, 0, kW, kH, Hex(0x10142a, 230));
        c.HLine(0, kW - 1, 0, Hex(0xe07018));
        c.HLine(0, kW - 1, kH - 1, Hex(0xe07018));
        c.VLine(0, 0, kH - 1, Hex(0xe07018));
        c.VLine(kW - 1, 0, kH - 1, Hex(0xe07018));
    }
    {  // the title's shine: a slanted bright band, soft at its sides
        Cell c = s.At(0, 2);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float d = std::fabs(static_cast<float>(x - kW / 2) + 0.5f * (y - kH / 2));
                const float a = std::clamp(1.0f - d / 40.0f, 0.0f, 1.0f);
                if (a > 0.0f) c.Dot(x, y, Hex(0xfff4d0, static_cast<std::uint8_t>(170.0f * a * a)));
            }
    }
    {  // the title's glow: a soft warm oval, brightest in the middle
        Cell c = s.At(1, 2);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float dx = (x + 0.5f - kW / 2.0f) / (kW / 2.0f),
                            dy = (y + 0.5f - kH / 2.0f) / (kH / 2.0f);
                const float a = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
                if (a > 0.0f) c.Dot(x, y, Hex(0xff8a30, static_cast<std::uint8_t>(120.0f * a * a)));
            }
    }
    s.Name("highlight", 0, 0, 7);
    s.Name("backdrop", 0, 1);
    s.Name("panel", 1, 1);
    s.Name("logo_shine", 0, 2);
    s.Name("logo_glow", 1, 2);
    return s;
}

}  // namespace artgen
