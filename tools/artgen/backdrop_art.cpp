// The backdrops behind the levels, drawn in greys so that each theme tints them
// with its own colours by depth and weather: a plain sky, clouds, rolling hills, broad jungle
// trees, pines, a city skyline with lit windows, hell's jagged spires, desert dunes, bushes and
// cacti, a street lamp, a post and the two faces of a chain's link, a soft glow that the lamps
// light the night with, and three strips that tile without a seam, for the layers whose
// pictures scroll: ground mist (repeating every 32 pixels across), a band of blown dust and a
// scatter of rising embers.
#include <algorithm>
#include <cmath>

#include "art.hpp"
#include "engine/math/seeded_stream.hpp"
#include "fx_shapes.hpp"

namespace artgen {

namespace {

constexpr int kW = 128, kH = 64;

Color32 Grey(float v, std::uint8_t a = 255) {
    const auto g = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
    return {g, g, g, a};
}

float Rand(engine::SeededStream& rng) {
    return static_cast<float>(rng.NextDouble());
}

// Fills every column from its height (pixels from the bottom) down, lighter at
// the top edge so the silhouette reads against the sky.
template <class Height>
void Silhouette(Cell c, Height height, float body, float rim) {
    for (int x = 0; x < c.width(); ++x) {
        const int h = std::clamp(static_cast<int>(height(x)), 0, c.height());
        for (int k = 0; k < h; ++k) {
            const int y = c.height() - 1 - k;
            c.Dot(x, y, Grey(k >= h - 2 ? rim : body - 0.1f * (1.0f - float(k) / float(h))));
        }
    }
}

// Plain white: the theme's sky colour tints it as it is.
void Sky(Cell c) {
    c.Fill(0, 0, c.width(), c.height(), Grey(1.0f));
}

void Cloud(Cell c, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    for (int i = 0; i < 9; ++i) {
        const float x = 20.0f + 88.0f * Rand(rng), y = 30.0f + 14.0f * Rand(rng);
        fx::SoftDisc(c, x, y, 9.0f + 9.0f * Rand(rng), Grey(0.96f, 235), 3.0f);
    }
    for (int i = 0; i < 5; ++i)
        fx::SoftDisc(c, 24.0f + 80.0f * Rand(rng), 44.0f, 8.0f, Grey(0.85f, 220), 3.0f);
}

void Hills(Cell c, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const float a = 6.0f + 8.0f * Rand(rng), p = Rand(rng) * 6.0f, q = 1.5f + Rand(rng);
    Silhouette(
        c,
        [&](int x) {
            const float t = x / float(kW);
            return 26.0f + a * std::sin(t * 6.283f * q + p) + 10.0f * std::sin(t * 3.14f);
        },
        0.55f, 0.8f);
}

void Trees(Cell c, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    for (int i = 0; i < 4; ++i) {
        const float x = 14.0f + 100.0f * Rand(rng), top = 12.0f + 14.0f * Rand(rng);
        c.Fill(static_cast<int>(x) - 2, static_cast<int>(top) + 10, 4, kH, Grey(0.35f));
        for (int k = 0; k < 6; ++k)
            fx::SoftDisc(c, x - 12.0f + 24.0f * Rand(rng), top + 10.0f * Rand(rng),
                         8.0f + 5.0f * Rand(rng), Grey(0.45f + 0.2f * Rand(rng)), 1.0f);
    }
}

void Pines(Cell c, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    for (int i = 0; i < 6; ++i) {
        const int x = static_cast<int>(8 + 112 * Rand(rng));
        const int top = static_cast<int>(6 + 24 * Rand(rng));
        for (int y = top; y < kH; ++y) {
            const int half = (y - top) / 3 + ((y - top) % 8 < 3 ? 1 : 0);
            c.HLine(std::max(0, x - half), std::min(kW - 1, x + half), y,
                    Grey(y == top ? 0.75f : 0.42f + 0.1f * ((y - top) % 8 < 2)));
        }
    }
}

void Towers(Cell c, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    int x = 0;
    while (x < kW) {
        const int w = 10 + static_cast<int>(18 * Rand(rng));
        const int top = 4 + static_cast<int>(36 * Rand(rng));
        c.Fill(x, top, std::min(w, kW - x), kH - top, Grey(0.4f));
        c.HLine(x, std::min(kW - 1, x + w - 1), top, Grey(0.7f));
        // Windows, some lit.
        for (int wy = top + 3; wy < kH - 2; wy += 4)
            for (int wx = x + 2; wx < x + w - 2 && wx < kW - 1; wx += 3)
                c.Dot(wx, wy, Grey(Rand(rng) < 0.3f ? 1.0f : 0.3f));
        x += w + 1;
    }
}

void Spires(Cell c, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    for (int i = 0; i < 5; ++i) {
        const float x = 10.0f + 108.0f * Rand(rng), top = 2.0f + 30.0f * Rand(rng);
        const float base = 10.0f + 12.0f * Rand(rng);
        for (int y = static_cast<int>(top); y < kH; ++y) {
            const float t = (y - top) / (kH - top);
            const float half = base * t + 1.0f + 2.0f * std::sin(y * 0.9f + i);
            c.HLine(static_cast<int>(x - half), static_cast<int>(x + half * 0.7f), y,
                    Grey(0.35f + 0.15f * (y % 6 == 0)));
        }
    }
}

void Dunes(Cell c, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const float p = 6.283f * Rand(rng), h = 14.0f + 10.0f * Rand(rng);
    Silhouette(
        c,
        [&](int x) {
            const float t = x / float(kW);
            return h + 8.0f * std::sin(t * 6.283f + p) + 3.0f * std::sin(t * 19.0f + 2 * p);
        },
        0.7f, 0.9f);
}

// Bushes low on the ground; the odd ones are cacti.
void Bush(Cell c, std::uint32_t seed, bool cactus) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    if (cactus) {
        const int x = 40 + static_cast<int>(48 * Rand(rng));
        c.Fill(x - 3, 22, 6, kH - 22, Grey(0.5f));
        c.Fill(x - 12, 34, 9, 4, Grey(0.5f));
        c.Fill(x - 12, 26, 4, 10, Grey(0.5f));
        c.Fill(x + 3, 30, 8, 4, Grey(0.5f));
        c.Fill(x + 8, 20, 4, 12, Grey(0.5f));
        return;
    }
    for (int k = 0; k < 10; ++k)
        fx::SoftDisc(c, 16.0f + 96.0f * Rand(rng), 54.0f - 10.0f * Rand(rng),
                     6.0f + 6.0f * Rand(rng), Grey(0.4f + 0.25f * Rand(rng)), 1.0f);
}

void Lamp(Cell c) {
    c.Fill(62, 14, 3, kH - 14, Grey(0.25f));
    c.Fill(56, 10, 15, 5, Grey(0.3f));
    c.Fill(58, 15, 11, 2, Grey(1.0f));
}

// A post with an eye at its top that a backdrop chain hangs from.
void ChainPost(Cell c) {
    c.Fill(62, 12, 4, kH - 12, Grey(0.3f));
    c.Fill(60, kH - 4, 8, 4, Grey(0.22f));
    c.Ring(64.0f, 8.0f, 2.5f, 5.0f, Grey(0.45f));
}

// A chain link filling its cell, shown squeezed to a few units across and a
// link's length up: the ring is thick across the cell so that it reads as
// thick as it is high once squeezed. Face on it is a ring, edge on a bar.
void ChainLink(Cell c, bool edgeOn) {
    const float cx = kW / 2.0f, cy = kH / 2.0f;
    const float a = edgeOn ? 24.0f : 62.0f, b = 30.0f;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = (float(x) + 0.5f - cx) / a, v = (float(y) + 0.5f - cy) / b;
            const float outer = u * u + v * v;
            if (outer > 1.0f) continue;
            if (!edgeOn) {
                const float ui = (float(x) + 0.5f - cx) / (a - 31.0f);
                const float vi = (float(y) + 0.5f - cy) / (b - 3.5f);
                if (ui * ui + vi * vi < 1.0f) continue;
            }
            // Lit along its left side.
            c.Dot(x, y, Grey(0.4f + 0.25f * (1.0f - (float(x) / float(kW)))));
        }
}

void Glow(Cell c) {
    fx::SoftDisc(c, kW / 2.0f - 0.5f, kH / 2.0f - 0.5f, 30.0f, Grey(1.0f, 255), 28.0f);
}

constexpr float kTau = 6.2831853f;

// Thickest along the bottom and thinning upward; across, it repeats every 32 pixels.
void Mist(Cell c) {
    for (int y = 0; y < kH; ++y) {
        const float up = float(kH - 1 - y) / float(kH - 1);
        for (int x = 0; x < kW; ++x) {
            const float wave = 0.5f + 0.5f * std::sin(kTau * (float(x) / 32.0f + 0.35f * up));
            const float a = (1.0f - up) * (1.0f - up) * (0.55f + 0.45f * wave);
            c.Dot(x, y, Grey(0.95f, static_cast<std::uint8_t>(200.0f * a)));
        }
    }
}

// A soft band through the middle whose density runs in waves that repeat across the cell.
void Dust(Cell c, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const float p1 = Rand(rng), p2 = Rand(rng), p3 = Rand(rng);
    for (int y = 0; y < kH; ++y) {
        const float d = (float(y) - kH / 2.0f) / (kH / 2.0f);
        for (int x = 0; x < kW; ++x) {
            const float u = float(x) / float(kW);
            const float wave = 0.5f + 0.25f * std::sin(kTau * (u + p1)) +
                               0.15f * std::sin(kTau * (3.0f * u + p2 + 0.2f * d)) +
                               0.1f * std::sin(kTau * (5.0f * u + p3));
            const float a = std::exp(-3.0f * d * d) * std::clamp(wave, 0.0f, 1.0f);
            c.Dot(x, y, Grey(0.9f, static_cast<std::uint8_t>(170.0f * a)));
        }
    }
}

// Bright points, each wrapped round the cell's edges so that the strip tiles both ways.
void Embers(Cell c, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    for (int i = 0; i < 40; ++i) {
        const int x = static_cast<int>(Rand(rng) * kW), y = static_cast<int>(Rand(rng) * kH);
        const float v = 0.6f + 0.4f * Rand(rng);
        c.Dot(x, y, Grey(v));
        if (i % 3 == 0) {
            c.Dot((x + 1) % kW, y, Grey(v * 0.7f, 180));
            c.Dot(x, (y + 1) % kH, Grey(v * 0.7f, 180));
        }
    }
}

}  // namespace

Sheet MakeBackdrop() {
    Sheet s("backdrop", 4, 10, kW, kH);
    Sky(s.At(0, 0));
    s.Name("sky", 0, 0);
    Lamp(s.At(1, 0));
    s.Name("lamp", 1, 0);
    Glow(s.At(2, 0));
    s.Name("glow", 2, 0);
    ChainPost(s.At(3, 0));
    s.Name("chain_post", 3, 0);
    struct Row {
        const char* name;
        void (*draw)(Cell, std::uint32_t);
    };
    const Row rows[] = {{"hills", Hills},   {"trees", Trees},   {"pines", Pines},
                        {"towers", Towers}, {"spires", Spires}, {"dunes", Dunes}};
    for (int i = 0; i < 3; ++i) {
        Cloud(s.At(i, 1), 0xC10D0u + i);
        s.Name("cloud" + std::to_string(i), i, 1);
    }
    ChainLink(s.At(3, 1), false);
    s.Name("chain_link", 3, 1);
    int row = 2;
    for (const Row& r : rows) {
        for (int i = 0; i < 4; ++i) {
            r.draw(s.At(i, row), 0xBAC0u + 16u * row + i);
            s.Name(std::string(r.name) + std::to_string(i), i, row);
        }
        ++row;
    }
    for (int i = 0; i < 4; ++i) {
        Bush(s.At(i, row), 0xB0540u + i, i % 2 == 1);
        s.Name("bush" + std::to_string(i), i, row);
    }
    ++row;
    Mist(s.At(0, row));
    s.Name("mist", 0, row);
    Dust(s.At(1, row), 0xD057u);
    s.Name("dust", 1, row);
    Embers(s.At(2, row), 0xE3BE5u);
    s.Name("embers", 2, row);
    ChainLink(s.At(3, row), true);
    s.Name("chain_link_edge", 3, row);
    return s;
}

}  // namespace artgen
