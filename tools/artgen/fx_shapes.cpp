/*
 * Paints explosions, dust, smoke, droplets, flashes, rings, glints and bolts into a cell, largely
 * by laying soft discs over each other. An effect function turns the time t into a centre, a
 * radius and an alpha, then draws with them directly, through SoftDisc or through Clump, which
 * scatters discs at random. The main radii scale with the cell's width, so one effect serves cells
 * of different sizes. An effect that needs chance starts its own stream from the seed and keeps
 * nothing between calls, so frames sharing a seed share a layout that moves with t.
 */
#include "fx_shapes.hpp"

#include <algorithm>
#include <cmath>

namespace artgen::fx {

namespace {
constexpr float kTau = 6.2831855f;
float Rand(engine::SeededStream& rng) {
    return static_cast<float>(rng.NextDouble());
}
// The clamp comes before the cast because a float outside the byte's range has no defined
// conversion. The fraction is dropped: 127.5 gives 127.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

Color32 WithAlpha(Color32 c, float alpha) {
    return {c.r, c.g, c.b, Byte(static_cast<float>(c.a) * std::clamp(alpha, 0.0f, 1.0f))};
}

Color32 Mix(Color32 a, Color32 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return Byte(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Pixels are measured from their middles, so a centre of 4 lies on the line between pixels 3 and
// 4. Alpha falls off inside r: with r 3 and edge 1.5, a pixel 2.25 from the centre gets half.
// Parts outside the cell are cut off.
void SoftDisc(Cell& c, float cx, float cy, float r, Color32 colour, float edge) {
    if (r <= 0.0f) return;
    const int x0 = std::max(0, static_cast<int>(cx - r - 1)),
              x1 = std::min(c.width() - 1, static_cast<int>(cx + r + 1));
    const int y0 = std::max(0, static_cast<int>(cy - r - 1)),
              y1 = std::min(c.height() - 1, static_cast<int>(cy + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            const float a = std::clamp((r - d) / std::max(edge, 0.01f), 0.0f, 1.0f);
            const Color32 want = WithAlpha(colour, a);
            // A weaker pixel only tints what is there and keeps the alpha it finds: alpha 51 over
            // an opaque pixel moves the colour a fifth of the way.
            const Color32 have = c.At(x, y);
            if (want.a == 0) continue;
            // Over what is there: the new colour wins where it is more opaque.
            if (want.a >= have.a)
                c.Dot(x, y, want);
            else
                c.Dot(x, y,
                      Mix(have, {want.r, want.g, want.b, have.a},
                          static_cast<float>(want.a) / 255.0f));
        }
}

// With r 10 the disc centres lie up to 6 from the middle before the spread and their radii run
// from 3.5 to 8. The spread moves the centres apart but leaves the discs round. Each disc takes
// three numbers from the stream, so changing `blobs` also changes whatever the caller draws next
// from it.
void Clump(Cell& c, engine::SeededStream& rng, float cx, float cy, float r, int blobs,
           Color32 colour, float spreadX, float spreadY) {
    for (int i = 0; i < blobs; ++i) {
        const float a = Rand(rng) * kTau, d = Rand(rng) * r * 0.6f;
        const float br = r * (0.35f + 0.45f * Rand(rng));
        SoftDisc(c, cx + std::cos(a) * d * spreadX, cy + std::sin(a) * d * spreadY, br, colour,
                 br * 0.5f);
    }
}

void Fireball(Cell& c, float t, std::uint32_t seed) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const float w = static_cast<float>(c.width());
    const float cx = w / 2.0f, cy = w / 2.0f;
    const float grow = std::min(1.0f, t / 0.4f);
    // In a 32 pixel cell the radius swells from 5.8 to 15.4 by t 0.4, then holds.
    const float r = w * (0.18f + 0.3f * grow);
    if (t < 0.55f) {
        // Fire: a ring of red and orange clumps round a yellow core, white at first.
        const float cool = t / 0.55f;
        // The layers go from the widest to the narrowest, so the hotter colours end up on top. The
        // yellow fades to a fifth of its alpha and lets the cooling orange through.
        Clump(c, rng, cx, cy, r, 9, Mix(Hex(0xd83010), Hex(0x801808), cool));
        Clump(c, rng, cx, cy, r * 0.8f, 7, Mix(Hex(0xf88018), Hex(0xc84010), cool));
        Clump(c, rng, cx, cy, r * 0.55f, 5, WithAlpha(Hex(0xffe060), 1.0f - cool * 0.8f));
        if (t < 0.2f) SoftDisc(c, cx, cy, r * 0.45f * (1.0f - t / 0.2f) + 1.0f, Hex(0xffffff));
    } else {
        // Smoke: grey clumps that thin out and drift up, with embers inside at first.
        const float s = (t - 0.55f) / 0.45f;
        const float rise = s * w * 0.12f;
        Clump(c, rng, cx, cy - rise, r * (1.0f + 0.2f * s), 10,
              WithAlpha(Mix(Hex(0x505050), Hex(0x8c8c8c), s), 1.0f - s * 0.9f));
        // The embers' alpha, 1 - 2.5s, reaches zero just where this test stops them.
        if (s < 0.4f)
            Clump(c, rng, cx, cy - rise, r * 0.4f, 3, WithAlpha(Hex(0xc84010), 1.0f - s * 2.5f));
    }
}

void Dust(Cell& c, float t, std::uint32_t seed, float wide, float tall) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = w * (0.15f + 0.22f * std::sqrt(t));
    // The centre sits near the cell's floor, which cuts off the lower discs. `tall` lifts it, both
    // with the radius and with time; at 0 it stays 2 pixels above the bottom.
    const float cy = h - 2.0f - r * 0.6f * tall - t * tall * h * 0.2f;
    Clump(c, rng, w / 2.0f, cy, r, 9, WithAlpha(Hex(0xf0ece4), 1.0f - t * 0.85f), wide,
          0.6f + tall);
    Clump(c, rng, w / 2.0f, cy + r * 0.2f, r * 0.6f, 5, WithAlpha(Hex(0xc8c2b6), 1.0f - t * 0.9f),
          wide, 0.5f);
}

void Smoke(Cell& c, float t, std::uint32_t seed, Color32 colour) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const float w = static_cast<float>(c.width());
    const float r = w * (0.15f + 0.25f * t);
    Clump(c, rng, w / 2.0f, w / 2.0f - t * w * 0.1f, r, 8, WithAlpha(colour, 1.0f - t * t));
}

void Splash(Cell& c, float t, std::uint32_t seed, int aim, int drops) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float ox = aim == 1 ? w * 0.2f : w / 2.0f, oy = aim == 2 ? h * 0.8f : h / 2.0f;
    for (int i = 0; i < drops; ++i) {
        // The numbers are drawn in the same order in each frame, so drop i keeps its direction and
        // speed and only travels further along its path.
        float a = Rand(rng) * kTau;
        if (aim == 1) a = (Rand(rng) - 0.5f) * 1.4f;
        // y grows downwards, so minus a quarter turn points up; the spread is 0.45 radians to
        // either side.
        if (aim == 2) a = -kTau / 4.0f + (Rand(rng) - 0.5f) * 0.9f;
        const float speed = 0.35f + 0.65f * Rand(rng);
        const float d = t * speed * w * 0.55f;
        const float x = ox + std::cos(a) * d, y = oy + std::sin(a) * d + t * t * h * 0.25f;
        const float r = (1.5f + 3.0f * Rand(rng)) * (1.0f - t * 0.6f) * (w / 32.0f);
        SoftDisc(c, x, y, r, WithAlpha(Hex(0xffffff), 1.0f - t * 0.4f), 0.8f);
        // A streak behind each drop while it is fast.
        if (t < 0.5f)
            SoftDisc(c, x - std::cos(a) * r, y - std::sin(a) * r, r * 0.7f, Hex(0xe0e0e0, 200),
                     0.8f);
    }
    if (t < 0.35f) SoftDisc(c, ox, oy, w * 0.18f * (1.0f - t * 2.0f), Hex(0xf0f0f0), 1.5f);
}

void Flash(Cell& c, float t, Color32 core, Color32 rim, bool forward, int rays) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float cx = forward ? w * 0.22f : w / 2.0f, cy = h / 2.0f;
    const float len = (forward ? w * 0.75f : w * 0.45f) * (1.0f - t * 0.5f);
    const float fade = 1.0f - t;
    for (int i = 0; i < rays; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(rays);
        // Five forward rays fan from -0.65 to 0.65 radians, and only the middle one has full
        // length. The max keeps a single ray from dividing by zero.
        if (forward) a = (static_cast<float>(i) / std::max(1, rays - 1) - 0.5f) * 1.3f;
        const float l = len * (forward && i != rays / 2 ? 0.55f : 1.0f);
        // Half-pixel steps make the discs run together into a ray that tapers to radius 0.5 at its
        // tip.
        for (float s = 0.0f; s < l; s += 0.5f) {
            const float r = (1.0f - s / l) * (forward ? 3.0f : 2.2f) * fade + 0.5f;
            SoftDisc(c, cx + std::cos(a) * s, cy + std::sin(a) * s, r, WithAlpha(rim, fade), 0.8f);
        }
    }
    SoftDisc(c, cx, cy, (forward ? 4.0f : w * 0.18f) * (1.0f - t * 0.6f), WithAlpha(core, fade),
             1.2f);
}

void GrowingRing(Cell& c, float t, Color32 colour, float from, float to) {
    const float w = static_cast<float>(c.width());
    // `from` and `to` are fractions of half the cell's width: 0.2 in a 32 pixel cell starts at
    // radius 3.2.
    const float r = w * 0.5f * (from + (to - from) * t);
    const float thick = std::max(1.0f, w * 0.08f * (1.0f - t));
    c.Ring(w / 2.0f, w / 2.0f, r - thick, r, WithAlpha(colour, 1.0f - t * 0.8f));
}

void Sparkle(Cell& c, float t, std::uint32_t seed, Color32 colour) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const float w = static_cast<float>(c.width());
    for (int i = 0; i < 6; ++i) {
        const float x = w * (0.2f + 0.6f * Rand(rng)),
                    y = w * (0.2f + 0.6f * Rand(rng)) - t * w * 0.2f;
        const float phase = Rand(rng);
        // The sine is above zero only while t + phase is below 1, so a glint swells or shrinks as
        // a star once, then stays a faint dot.
        const float s =
            std::max(0.0f, std::sin((t + phase) * kTau * 0.5f)) * 3.0f * (1.0f - t * 0.5f);
        const int xi = static_cast<int>(x), yi = static_cast<int>(y), si = static_cast<int>(s);
        if (s < 0.5f) {
            c.Dot(xi, yi, WithAlpha(colour, 0.5f));  // a glint between twinkles
            continue;
        }
        c.HLine(xi - si, xi + si, yi, colour);
        c.VLine(xi, yi - si, yi + si, colour);
        c.Dot(xi, yi, Hex(0xffffff));
    }
}

void Bolt(Cell& c, std::uint32_t seed, Color32 colour) {
    engine::SeededStream rng(static_cast<std::int32_t>(seed));
    const int w = c.width(), h = c.height();
    for (int k = 0; k < 2; ++k) {
        int x = 0, y = h / 2 + rng.Next(-h / 4, h / 4);
        while (x < w - 1) {
            const int nx = std::min(w - 1, x + 2 + rng.Next(0, 4));
            // The clamp leaves a row free below the path for the fainter line drawn one pixel
            // lower.
            const int ny = std::clamp(y + rng.Next(-4, 5), 1, h - 2);
            c.Line(x, y, nx, ny, k == 0 ? colour : Hex(0xffffff));
            c.Line(x, y + 1, nx, ny + 1, WithAlpha(colour, 0.5f));
            x = nx;
            y = ny;
        }
    }
}

}  // namespace artgen::fx
