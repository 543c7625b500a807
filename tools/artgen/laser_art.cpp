// The heavy beam's body: one cell, a strip running its whole width with a
// white-hot core in a red glow that fades towards its edges; the game stretches
// it along the beam and thins it while the beam charges and dies away.
#include <cmath>
#include <cstdint>

#include "art.hpp"

namespace artgen {

Sheet MakeLaserBeam() {
    Sheet s("laser_beam", 1, 1);
    Cell c = s.At(0, 0);
    for (int y = 0; y < 16; ++y) {
        const float d = std::fabs(static_cast<float>(y) - 7.5f) / 7.5f;  // 0 at the core
        const auto alpha = static_cast<std::uint8_t>(255.0f * (1.0f - d * d));
        const std::uint32_t colour = d < 0.2f ? 0xffffff : (d < 0.45f ? 0xffd0a0 : 0xe02818);
        c.HLine(0, 15, y, Hex(colour, alpha));
    }
    s.Name("beam", 0, 0);
    return s;
}

}  // namespace artgen
