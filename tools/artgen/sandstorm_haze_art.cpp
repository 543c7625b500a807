// The haze a sandstorm lays behind the level: one tile of thick, dusty sand in
// soft bands and wisps, seamless on every side so it repeats across the view.

#include <cmath>

#include "art.hpp"
#include "engine/math/seeded_stream.hpp"

namespace artgen {

Sheet MakeSandstormHaze() {
    constexpr int kW = 64, kH = 32;
    Sheet s("sandstorm_haze", 1, 1, kW, kH);
    Cell c = s.At(0, 0);
    constexpr float kTwoPi = 6.2831853f;
    // Bands of denser and thinner dust, rolling gently across the tile (whole
    // waves on both axes, so the edges meet).
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = static_cast<float>(x) / kW, v = static_cast<float>(y) / kH;
            const float band =
                0.5f + 0.5f * std::sin(kTwoPi * (2.0f * v + 0.5f * std::sin(kTwoPi * u)));
            const float shade = 0.5f + 0.5f * std::sin(kTwoPi * (u + 3.0f * v));
            const auto alpha = static_cast<std::uint8_t>(150 + 80 * band);
            const auto r = static_cast<std::uint32_t>(196 + 30 * shade);
            const auto g = static_cast<std::uint32_t>(150 + 26 * shade);
            const auto b = static_cast<std::uint32_t>(88 + 18 * shade);
            c.Dot(x, y, Hex((r << 16) | (g << 8) | b, alpha));
        }
    // Wisps of paler sand streaking sideways, wrapping round the tile.
    engine::SeededStream rng(0x4a2e);
    for (int i = 0; i < 28; ++i) {
        const int y = static_cast<int>(rng.NextDouble() * kH);
        const int x0 = static_cast<int>(rng.NextDouble() * kW);
        const int len = 6 + static_cast<int>(rng.NextDouble() * 18);
        for (int x = x0; x < x0 + len; ++x) c.Dot(x % kW, y, Hex(0xecd29a, 235));
    }
    s.Name("haze", 0, 0);
    return s;
}

}  // namespace artgen
