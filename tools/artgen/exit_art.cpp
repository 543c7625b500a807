// The ways in and out of a level: the zipline pole, and the hell portal's
// growing and open looks with its core (the exit portal and the portal heroes
// arrive through share them).
#include <algorithm>
#include <cmath>

#include "art.hpp"
#include "fx_shapes.hpp"

namespace artgen {

namespace {

// A wooden pole with a crossbar at its top and a cable pulley, standing on
// the bottom of the cell.
void ZiplinePole(Cell c) {
    c.Fill(6, 8, 4, 40, Hex(0x6a4a2a));
    c.VLine(6, 8, 47, Hex(0x8a6a40));
    c.VLine(9, 8, 47, Hex(0x4a3018));
    c.Fill(0, 8, 16, 3, Hex(0x5a3c20));  // crossbar
    c.HLine(0, 15, 8, Hex(0x8a6a40));
    c.Disc(2.5f, 12.5f, 2.0f, Hex(0x9a9aa0));  // pulleys at both ends
    c.Disc(13.5f, 12.5f, 2.0f, Hex(0x9a9aa0));
    c.Fill(4, 44, 8, 4, Hex(0x3a3a40));  // foot
}

// A swirl of red and black: `open` 0 draws the small growing rift, 1 the full
// portal.
void Rift(Cell c, float open, std::uint32_t seed) {
    const float cx = c.width() / 2.0f - 0.5f, cy = c.height() / 2.0f - 0.5f;
    const float r = 10.0f + 20.0f * open;
    fx::SoftDisc(c, cx, cy, r + 2.0f, Hex(0x400008, 140), 3.0f);
    fx::SoftDisc(c, cx, cy, r, Hex(0x9a1010, 220), 2.0f);
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    // Arms of the swirl.
    for (int arm = 0; arm < 5; ++arm) {
        const float a0 = arm * 6.2831853f / 5.0f;
        for (float k = 0.0f; k < 1.0f; k += 0.02f) {
            const float a = a0 + 4.0f * k, rr = r * (1.0f - k);
            c.Disc(cx + std::cos(a) * rr, cy + std::sin(a) * rr, 1.2f + 1.5f * (1.0f - k),
                   Hex(k < 0.5f ? 0xe03a1a : 0xff8a3a));
        }
    }
    c.Disc(cx, cy, r * 0.25f, Hex(0x100004));
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(rng.NextDouble()) * 6.2831853f;
        const float rr = (0.6f + 0.4f * static_cast<float>(rng.NextDouble())) * r;
        c.Dot(static_cast<int>(cx + std::cos(a) * rr), static_cast<int>(cy + std::sin(a) * rr),
              Hex(0xffd070));
    }
}

// The glowing core of a portal, drawn white so that its colour tints it.
void Core(Cell c) {
    const float cx = c.width() / 2.0f - 0.5f, cy = c.height() / 2.0f - 0.5f;
    fx::SoftDisc(c, cx, cy, 14.0f, Hex(0xffffff, 120), 6.0f);
    fx::SoftDisc(c, cx, cy, 7.0f, Hex(0xffffff), 2.0f);
}

}  // namespace

Sheet MakeZipline() {
    Sheet s("zipline", 1, 1, 16, 48);
    ZiplinePole(s.At(0, 0));
    s.Name("zipline_pole", 0, 0);
    return s;
}

Sheet MakePortals() {
    Sheet s("portals", 3, 1, 64, 64);
    Rift(s.At(0, 0), 0.0f, 0x9047u);
    s.Name("portal_growing", 0, 0);
    Rift(s.At(1, 0), 1.0f, 0x9048u);
    s.Name("portal_open", 1, 0);
    Core(s.At(2, 0));
    s.Name("portal_core", 2, 0);
    return s;
}

}  // namespace artgen
