// Blowing sand: the tiles a wind cell shows, chosen from its neighbours and
// named by their lower-left pixel on the sheet, and a grain of sand that drifts
// across the view in a storm. The wind's streaks: eight frames side by side, the
// same thin streaks moved on four pixels a frame (wrapping round the cell), which
// the shared streak material steps through by its texture offset.
#include <cmath>
#include <cstdio>

#include "art.hpp"
#include "engine/math/seeded_stream.hpp"
#include "fx_shapes.hpp"

namespace artgen {

namespace {

// Streaks of sand blowing sideways over the tile, thicker toward its middle;
// `density` grows with how many of the tile's sides are open to wind.
void SandTile(Cell c, float density, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const int w = c.width(), h = c.height();
    const int streaks = static_cast<int>(10 + 30 * density);
    for (int i = 0; i < streaks; ++i) {
        const int y = static_cast<int>(rng.NextDouble() * h);
        const int x0 = static_cast<int>(rng.NextDouble() * w);
        const int len = 3 + static_cast<int>(rng.NextDouble() * 10);
        const float mid = 1.0f - std::abs(y - h / 2.0f) / (h / 2.0f);
        const auto alpha = static_cast<std::uint8_t>(60 + 120 * mid * density);
        const std::uint32_t tone = rng.NextDouble() < 0.5 ? 0xd8b070 : 0xb89050;
        c.HLine(x0, std::min(w - 1, x0 + len), y, Hex(tone, alpha));
    }
    for (int i = 0; i < streaks / 2; ++i)
        c.Dot(static_cast<int>(rng.NextDouble() * w), static_cast<int>(rng.NextDouble() * h),
              Hex(0xf0d090, 160));
}

void Grain(Cell c) {
    fx::SoftDisc(c, 3.5f, 3.5f, 2.5f, Hex(0xe0c080, 200), 1.5f);
    c.Dot(3, 3, Hex(0xf8e0a0));
}

// Frame `frame` of the streaks: each streak moved on 4 pixels a frame, so eight
// frames bring it round the 32-pixel cell to where it started.
void StreakFrame(Cell c, int frame) {
    engine::SeededStream rng(0x57a3);
    const int w = c.width(), h = c.height();
    for (int i = 0; i < 5; ++i) {
        const int y = 2 + static_cast<int>(rng.NextDouble() * (h - 5));
        const int x0 = static_cast<int>(rng.NextDouble() * w) + 4 * frame;
        const int len = 8 + static_cast<int>(rng.NextDouble() * 8);
        for (int k = 0; k < len; ++k) {
            // Brightest at its head, fading along its tail; two pixels thick.
            const auto alpha = static_cast<std::uint8_t>(90 + 165 * k / len);
            c.Dot((x0 + k) % w, y, Hex(0xfffaf0, alpha));
            c.Dot((x0 + k) % w, y + 1, Hex(0xfffaf0, alpha));
        }
    }
}

}  // namespace

Sheet MakeWindStreaks() {
    constexpr int kFrames = 8;
    Sheet s("wind_streaks", kFrames, 1, 32, 32);
    for (int f = 0; f < kFrames; ++f) StreakFrame(s.At(f, 0), f);
    s.Name("streak", 0, 0, kFrames);
    return s;
}

Sheet MakeBlowingSand() {
    constexpr int kColumns = 7, kRows = 6;
    Sheet s("blowing_sand", kColumns + 1, kRows, 32, 32);
    for (int col = 0; col < kColumns; ++col)
        for (int row = 0; row < kRows; ++row) {
            const int px = 32 * col, py = 32 * (kRows - 1 - row);
            const float density = 0.3f + 0.7f * (static_cast<float>(col) / (kColumns - 1));
            SandTile(s.At(col, row), density, 0x5a17u + 31u * col + 7u * row);
            char name[32];
            std::snprintf(name, sizeof name, "tile_%d_%d", px, py);
            s.Name(name, col, row);
        }
    Grain(s.At(kColumns, 0));
    s.Name("grain", kColumns, 0);
    return s;
}

}  // namespace artgen
