// The effect sheets: explosions, dust, smoke, blood, flashes, pops, rings, stars,
// sparks, debris and gib pieces, range rings and the colour tables of the
// full-screen flashes. Blood, dust and splash frames are drawn pale so that the
// colour of the blood or fluid tints them.
#include <algorithm>
#include <cmath>
#include <functional>

#include "art.hpp"
#include "fx_shapes.hpp"

namespace artgen {

namespace {

using fx::WithAlpha;

// Draws `frames` cells from (column, row) with `draw(cell, t)`, t from 0 to
// 0.85: the last frame keeps a trace of the shape, so no frame is blank.
void Strip(Sheet& s, const char* name, int column, int row, int frames,
           const std::function<void(Cell&, float)>& draw) {
    for (int f = 0; f < frames; ++f) {
        Cell c = s.At(column + f, row);
        // Four frames get t 0, 0.28, 0.57 and 0.85; six get steps of 0.17. A single frame gets 0,
        // which also avoids dividing by zero.
        draw(c, frames > 1 ? 0.85f * static_cast<float>(f) / static_cast<float>(frames - 1) : 0.0f);
    }
    // The name covers the same cells that were just drawn, so a strip has to fit between its first
    // column and the sheet's right edge.
    s.Name(name, column, row, frames);
}

// Every puff strip has a row of its own starting at the first column: a puff
// steps its cell from x 0 by whole cells.
constexpr int kElectricRow = 31;
// Rows 0 to 30 hold one strip each and the three electric strips take 31 to 33. A new strip needs
// a free row and a higher count here.
constexpr int kFx32Rows = 34;

}  // namespace

// The seeded strips each have a seed of their own, so no two share a layout, while the frames
// within a strip do, apart from the electric ones. The sheet is 16 cells wide, which the explosion
// fills completely.
Sheet MakeFx32() {
    Sheet s("fx32", 16, kFx32Rows, 32, 32);
    // The steps are 0.057, so frames 0 to 9 are fire, the first four with the white core, and
    // smoke begins at frame 10 with t 0.57.
    Strip(s, "explosion", 0, 0, 16, [](Cell& c, float t) { fx::Fireball(c, t, 11); });
    Strip(s, "dust_poof", 0, 1, 8, [](Cell& c, float t) { fx::Dust(c, t, 21, 1.2f, 0.3f); });
    // The last two numbers shape the dust: 2.2 and 0.05 keep it flat along the ground, where the
    // jump's 0.7 and 1.2 below make a narrow column.
    Strip(s, "dust_land", 0, 2, 8, [](Cell& c, float t) { fx::Dust(c, t, 22, 2.2f, 0.05f); });
    Strip(s, "dust_jump", 0, 3, 8, [](Cell& c, float t) { fx::Dust(c, t, 23, 0.7f, 1.2f); });
    Strip(s, "dust_dash", 0, 4, 8, [](Cell& c, float t) { fx::Dust(c, t, 24, 2.6f, 0.15f); });
    Strip(s, "smoke", 0, 5, 12, [](Cell& c, float t) { fx::Smoke(c, t, 31, Hex(0x5a5a5e)); });
    Strip(s, "muzzle_flash", 0, 6, 4,
          [](Cell& c, float t) { fx::Flash(c, t, Hex(0xffffe0), Hex(0xffc030), true, 5); });
    Strip(s, "blood_splash", 0, 7, 8, [](Cell& c, float t) { fx::Splash(c, t, 41, 0, 14); });
    // The gush and the spurt both fly right from a point a fifth of the way across; the spurt has
    // fewer drops and another seed.
    Strip(s, "blood_gush", 0, 8, 8, [](Cell& c, float t) { fx::Splash(c, t, 42, 1, 16); });
    Strip(s, "blood_spurt", 0, 9, 8, [](Cell& c, float t) { fx::Splash(c, t, 43, 1, 7); });
    Strip(s, "blood_artery", 0, 10, 8, [](Cell& c, float t) { fx::Splash(c, t, 44, 2, 12); });
    Strip(s, "slime_small", 0, 11, 10, [](Cell& c, float t) { fx::Splash(c, t, 45, 0, 22); });
    Strip(s, "muzzle_round", 0, 12, 4,
          [](Cell& c, float t) { fx::Flash(c, t, Hex(0xffffff), Hex(0xffd040), false, 8); });
    Strip(s, "melee_strike", 0, 13, 6, [](Cell& c, float t) {
        const float a = 1.0f - t;
        // The centre is near the lower left corner, so what shows is mainly the upper right arc of
        // the ring. It sweeps outwards as it fades: at t 0.85 the outer radius is 27.1, reaching x
        // 31.1 and still inside the cell.
        c.Ring(4, 28, 18 + 6 * t, 22 + 6 * t, WithAlpha(Hex(0xffffff), a));
        // The bluish band ends at the radius where the white one starts, so the two move out as
        // one stroke.
        c.Ring(4, 28, 15 + 6 * t, 18 + 6 * t, WithAlpha(Hex(0xb0d8ff), a * 0.7f));
    });
    Strip(s, "white_pop", 0, 14, 6,
          [](Cell& c, float t) { fx::Flash(c, t, Hex(0xffffff), Hex(0xe8f0ff), false, 6); });
    Strip(s, "plasma_pop", 0, 15, 4,
          [](Cell& c, float t) { fx::Flash(c, t, Hex(0xffe0ff), Hex(0xb040ff), false, 7); });
    Strip(s, "warning_pulse", 0, 16, 8,
          [](Cell& c, float t) { fx::GrowingRing(c, t, Hex(0xff2020), 0.2f, 0.95f); });
    Strip(s, "warning_diamond", 0, 17, 8, [](Cell& c, float t) {
        // r goes from 3 to 11, so the last diamond spans pixels 5 to 27. Each side starts where
        // the one before ended, which keeps the outline closed.
        const int r = 3 + static_cast<int>(10 * t);
        const Color32 col = WithAlpha(Hex(0xff3030), 1.0f - t * 0.7f);
        c.Line(16, 16 - r, 16 + r, 16, col);
        c.Line(16 + r, 16, 16, 16 + r, col);
        c.Line(16, 16 + r, 16 - r, 16, col);
        c.Line(16 - r, 16, 16, 16 - r, col);
    });
    Strip(s, "revive", 0, 18, 10, [](Cell& c, float t) { fx::Sparkle(c, t, 91, Hex(0x80ff90)); });
    Strip(s, "sparkle", 0, 19, 6, [](Cell& c, float t) { fx::Sparkle(c, t, 92, Hex(0xfff080)); });
    for (int k = 0; k < 3; ++k) {
        static const char* names[] = {"electric1", "electric2", "electric3"};
        // Here t goes into the seed, so the path is drawn anew in each frame and the bolt jumps
        // about. With k 0 the seeds are 100, 102, 105 and 107; the offset stays below 10, so the
        // three strips never share a seed.
        Strip(s, names[k], 0, kElectricRow + k, 4, [k](Cell& c, float t) {
            fx::Bolt(c,
                     100u + static_cast<std::uint32_t>(k * 10) + static_cast<std::uint32_t>(t * 9),
                     WithAlpha(Hex(0x80c0ff), 1.0f - t * 0.5f));
        });
    }
    Strip(s, "freeze", 0, 20, 4, [](Cell& c, float t) { fx::Sparkle(c, t, 93, Hex(0xa0e8ff)); });
    // With `tall` at 0 the dust neither starts higher nor rises, it only spreads along the floor.
    Strip(s, "air_dash", 0, 21, 6, [](Cell& c, float t) { fx::Dust(c, t, 25, 2.8f, 0.0f); });
    Strip(s, "disappear_ring", 0, 22, 8,
          [](Cell& c, float t) { fx::GrowingRing(c, t, Hex(0xffffff), 0.1f, 1.0f); });
    // The streak is brightest at its right end: alpha climbs from a seventh at x 4 to nearly full
    // at x 27. The second frame has 0.15 of that.
    Strip(s, "shell_trail", 0, 23, 2, [](Cell& c, float t) {
        for (int x = 4; x < 28; ++x)
            c.Dot(x, 16, WithAlpha(Hex(0xfff0c0), (1.0f - t) * static_cast<float>(x) / 28.0f));
    });
    Strip(s, "boomerang_wind", 0, 24, 6,
          [](Cell& c, float t) { fx::GrowingRing(c, t, Hex(0xd8e8ff), 0.4f, 0.9f); });
    Strip(s, "flame_candle", 0, 25, 8, [](Cell& c, float t) {
        // The height swings between 3 and 9 pixels, and the sine runs two full cycles as t goes
        // from 0 to 1. Both discs move with it, the yellow one less.
        const float h = 6.0f + 3.0f * std::sin(t * 6.28f * 2.0f);
        fx::SoftDisc(c, 16, 26 - h * 0.5f, 3.5f, Hex(0xff8020), 1.5f);
        fx::SoftDisc(c, 16, 27 - h * 0.3f, 2.0f, Hex(0xffe070), 1.0f);
    });
    Strip(s, "stars_a", 0, 26, 8, [](Cell& c, float t) {
        for (int i = 0; i < 3; ++i) {
            // Three stars a third of a turn apart go round an ellipse 11 pixels wide and 4 high to
            // each side. This strip and stars_b use the same angles and opposite tests, so in a
            // given frame a star is in exactly one of them. At t 0 the sines are 0, 0.87 and
            // -0.87: two stars here, one there. A change to the orbit has to be made in both.
            const float a = t * 6.2831855f + static_cast<float>(i) * 2.094f;
            const int x = 16 + static_cast<int>(11 * std::cos(a)),
                      y = 16 + static_cast<int>(4 * std::sin(a));
            if (std::sin(a) < 0.0f) continue;  // the front half of the orbit
            c.HLine(x - 2, x + 2, y, Hex(0xffe040));
            c.VLine(x, y - 2, y + 2, Hex(0xffe040));
            c.Dot(x, y, Hex(0xffffff));
        }
    });
    Strip(s, "stars_b", 0, 27, 8, [](Cell& c, float t) {
        for (int i = 0; i < 3; ++i) {
            const float a = t * 6.2831855f + static_cast<float>(i) * 2.094f;
            const int x = 16 + static_cast<int>(11 * std::cos(a)),
                      y = 16 + static_cast<int>(4 * std::sin(a));
            if (std::sin(a) >= 0.0f) continue;  // the back half
            // The far stars are smaller and darker than the near ones and have no white middle.
            c.HLine(x - 1, x + 1, y, Hex(0xc0a020));
            c.VLine(x, y - 1, y + 1, Hex(0xc0a020));
        }
    });
    Strip(s, "ninja_smoke", 0, 28, 12,
          [](Cell& c, float t) { fx::Smoke(c, t, 32, Hex(0xb8b8c0)); });
    Strip(s, "ground_explode", 0, 29, 8, [](Cell& c, float t) { fx::Dust(c, t, 26, 1.4f, 0.6f); });
    Strip(s, "shockwave_poof", 0, 30, 8, [](Cell& c, float t) { fx::Dust(c, t, 27, 2.0f, 0.4f); });
    return s;
}

// The same shapes as in the 32 pixel sheet, drawn twice as large because they scale with the
// cell's width; droplet radii double too. The three explosions differ only in their seeds.
Sheet MakeFx64() {
    Sheet s("fx64", 16, 9, 64, 64);
    Strip(s, "explosion_big", 0, 0, 16, [](Cell& c, float t) { fx::Fireball(c, t, 12); });
    Strip(s, "explosion_huge", 0, 1, 16, [](Cell& c, float t) { fx::Fireball(c, t, 13); });
    Strip(s, "slime_explosion", 0, 2, 12, [](Cell& c, float t) { fx::Splash(c, t, 46, 0, 40); });
    Strip(s, "glow", 0, 3, 1, [](Cell& c, float) {
        for (float r = 30; r > 0; r -= 2)
            fx::SoftDisc(c, 32, 32, r, WithAlpha(Hex(0xffffff), 0.12f), 2.0f);
    });
    Strip(s, "ring_soft", 0, 4, 1, [](Cell& c, float) {
        // A faint band 6 pixels wide with a brighter one 2 pixels wide along its middle makes the
        // ring look soft on both sides.
        c.Ring(32, 32, 24, 30, WithAlpha(Hex(0xffffff), 0.35f));
        c.Ring(32, 32, 26, 28, WithAlpha(Hex(0xffffff), 0.6f));
    });
    Strip(s, "blood_explosion", 0, 5, 12, [](Cell& c, float t) { fx::Splash(c, t, 47, 0, 36); });
    Strip(s, "blood_large_gush", 0, 6, 8, [](Cell& c, float t) { fx::Splash(c, t, 48, 1, 30); });
    Strip(s, "blood_spray_explode", 0, 7, 8, [](Cell& c, float t) { fx::Splash(c, t, 49, 0, 26); });
    Strip(s, "explosion_massive", 0, 8, 16, [](Cell& c, float t) { fx::Fireball(c, t, 14); });
    return s;
}

Sheet MakeFlicks() {
    Sheet s("flick16", 8, 7, 16, 16);
    for (int k = 0; k < 3; ++k) {
        static const char* names[] = {"flame_a", "flame_b", "flame_c"};
        Strip(s, names[k], 0, k, 6, [k](Cell& c, float t) {
            // The seed moves with t so that the clumps shift and the flame flickers. The offset
            // from t is at most 4, below the 7 between flames, so the three never use the same
            // seed.
            engine::SeededStream rng(300 + k * 7 + static_cast<int>(t * 5));
            // Both clumps are stretched upwards and squeezed sideways. They share one stream, so
            // the orange discs do not repeat the places of the red ones.
            fx::Clump(c, rng, 8, 11, 4.5f, 4, Hex(0xe84010), 0.8f, 1.4f);
            fx::Clump(c, rng, 8, 11, 3.0f, 3, Hex(0xff9020), 0.7f, 1.3f);
            fx::SoftDisc(c, 8, 12, 1.8f, Hex(0xffe880), 1.0f);
        });
    }
    Strip(s, "bullet_poof", 0, 3, 4, [](Cell& c, float t) { fx::Dust(c, t, 28, 1.0f, 0.2f); });
    Strip(s, "flick", 0, 4, 4,
          [](Cell& c, float t) { fx::Flash(c, t, Hex(0xffffc0), Hex(0xffb030), false, 4); });
    Strip(s, "flick_white", 0, 5, 4,
          [](Cell& c, float t) { fx::Flash(c, t, Hex(0xffffff), Hex(0xd0e0ff), false, 4); });
    Strip(s, "flick_large", 0, 6, 4,
          [](Cell& c, float t) { fx::Flash(c, t, Hex(0xffffff), Hex(0xffa020), false, 6); });
    return s;
}

// Short strips stand side by side here, so a strip's column must be the one before plus its
// frames: glass takes 6 to 9 and dirt starts at 10. Lengthening a strip means moving those to its
// right.
Sheet MakeParticles() {
    Sheet s("particles8", 16, 5, 8, 8);
    Strip(s, "dot", 0, 0, 1,
          [](Cell& c, float) { fx::SoftDisc(c, 4, 4, 3.0f, Hex(0xffffff), 1.5f); });
    Strip(s, "spark", 1, 0, 1, [](Cell& c, float) {
        // A half-transparent halo lies round a small solid core.
        fx::SoftDisc(c, 4, 4, 3.5f, WithAlpha(Hex(0xffffff), 0.5f), 2.5f);
        fx::SoftDisc(c, 4, 4, 1.5f, Hex(0xffffff), 0.8f);
    });
    Strip(s, "blood_drop", 2, 0, 1, [](Cell& c, float) {
        fx::SoftDisc(c, 4, 4.5f, 3.0f, Hex(0xffffff), 0.8f);
        c.Dot(3, 3, Hex(0xffffff));
    });
    Strip(s, "blood_small", 3, 0, 1,
          [](Cell& c, float) { fx::SoftDisc(c, 4, 4, 2.0f, Hex(0xffffff), 0.6f); });
    Strip(s, "bubble", 4, 0, 1, [](Cell& c, float) {
        c.Ring(4, 4, 2.0f, 3.0f, Hex(0xd8f0ff, 200));
        c.Dot(3, 3, Hex(0xffffff));
    });
    Strip(s, "drip", 5, 0, 1, [](Cell& c, float) {
        fx::SoftDisc(c, 4, 5, 2.0f, Hex(0xffffff), 0.6f);
        c.VLine(4, 1, 4, Hex(0xffffff, 180));
    });
    Strip(s, "glass", 6, 0, 4, [](Cell& c, float t) {
        // Over the four frames t * 3 is 0, 0.85, 1.7 and 2.55, so k is 0, 0, 1 and 2. Each step of
        // k brings the ends of the slanting shard one pixel closer. The wood, metal and plank
        // strips get their k in the same way.
        const int k = static_cast<int>(t * 3);
        c.Line(1 + k, 6, 6, 1 + k, Hex(0xe0f8ff));
        c.Line(2 + k, 6, 6, 2 + k, Hex(0xa0d0f0, 200));
    });
    Strip(s, "dirt", 10, 0, 4, [](Cell& c, float t) {
        // The seeds run from 500 to 502, clear of the scrap's from 520 and the stone's from 540.
        engine::SeededStream rng(500 + static_cast<int>(t * 3));
        fx::Clump(c, rng, 4, 4, 2.5f, 3, Hex(0xffffff));
    });
    Strip(s, "wood", 0, 1, 4, [](Cell& c, float t) {
        const int k = static_cast<int>(t * 3);
        c.Fill(1, 3 + (k & 1), 6 - k % 2, 2, Hex(0xb08048));
        c.HLine(1, 5, 3 + (k & 1), Hex(0xd8a868));
    });
    Strip(s, "metal", 4, 1, 4, [](Cell& c, float t) {
        const int k = static_cast<int>(t * 3);
        c.Fill(2, 2 + k % 2, 4, 3, Hex(0x9098a8));
        c.HLine(2, 5, 2 + k % 2, Hex(0xd0d8e8));
    });
    Strip(s, "scrap", 8, 1, 6, [](Cell& c, float t) {
        engine::SeededStream rng(520 + static_cast<int>(t * 5));
        c.Fill(1 + rng.Next(0, 2), 2 + rng.Next(0, 2), 4 + rng.Next(0, 2), 3, Hex(0x6a6a70));
        c.Dot(2 + rng.Next(0, 4), 3, Hex(0xb0a090));
    });
    Strip(s, "stone", 0, 2, 4, [](Cell& c, float t) {
        engine::SeededStream rng(540 + static_cast<int>(t * 3));
        fx::Clump(c, rng, 4, 4, 3.0f, 3, Hex(0x8a8478));
        c.Dot(3, 3, Hex(0xb4aea0));
    });
    Strip(s, "leaf", 4, 2, 2, [](Cell& c, float t) {
        const Color32 g = Hex(0xffffff);  // tinted by the theme's leaf colour
        // The two frames have t 0 and 0.85, so this test picks the leaf lying flat for the first
        // and turned upright for the second.
        if (t < 0.5f) {
            c.HLine(1, 6, 4, g);
            c.HLine(2, 5, 3, g);
            c.HLine(2, 5, 5, g);
        } else {
            c.VLine(4, 1, 6, g);
            c.VLine(3, 2, 5, g);
        }
    });
    Strip(s, "ember", 6, 2, 1, [](Cell& c, float) {
        fx::SoftDisc(c, 4, 4, 2.5f, Hex(0xff9030), 1.2f);
        c.Dot(4, 4, Hex(0xffff80));
    });
    Strip(s, "plume_ball", 7, 2, 1, [](Cell& c, float) {
        fx::SoftDisc(c, 4, 4, 3.5f, Hex(0xf06010), 1.0f);
        fx::SoftDisc(c, 4, 4, 2.0f, Hex(0xffd060), 0.8f);
    });
    Strip(s, "plank", 8, 2, 4, [](Cell& c, float t) {
        const int k = static_cast<int>(t * 3);
        // The board gets shorter from the right, from 8 pixels to 6, and the light edge ends in
        // the same column.
        c.Fill(0, 3, 8 - k, 3, Hex(0x7a5430));
        c.HLine(0, 7 - k, 3, Hex(0x9a7040));
    });
    auto rotating = [&](const char* name, int column, int row, Color32 main, Color32 light) {
        Strip(s, name, column, row, 8, [main, light](Cell& c, float t) {
            // Two discs on opposite sides of a lighter middle one make a lump that turns about 38
            // degrees a frame. The last frame stands at 268 degrees, as t ends at 0.85.
            const float a = t * 6.2831855f * 7.0f / 8.0f;
            const float dx = std::cos(a) * 2.5f, dy = std::sin(a) * 2.5f;
            fx::SoftDisc(c, 4 + dx, 4 + dy, 2.0f, main, 0.6f);
            fx::SoftDisc(c, 4 - dx, 4 - dy, 2.0f, main, 0.6f);
            fx::SoftDisc(c, 4, 4, 2.0f, light, 0.6f);
        });
    };
    rotating("gib_flesh", 0, 3, Hex(0xa02828), Hex(0xd06060));
    rotating("gib_bone", 8, 3, Hex(0xd8d0b8), Hex(0xf4eee0));
    rotating("gib_wood", 0, 4, Hex(0x8a6038), Hex(0xb88858));
    // A head knocked off: skin with dark hair on top, turning over as it flies.
    Strip(s, "gib_head", 8, 4, 8, [](Cell& c, float t) {
        const float a = t * 6.2831855f * 7.0f / 8.0f;
        fx::SoftDisc(c, 4, 4, 2.6f, Hex(0xf0c090), 0.5f);
        // At angle 0 the hair is straight above the middle and the red spot straight below. The
        // shared angle with opposite signs keeps them facing each other while the head turns
        // clockwise.
        fx::SoftDisc(c, 4 + std::sin(a) * 1.8f, 4 - std::cos(a) * 1.8f, 1.6f, Hex(0x3a2a1a), 0.4f);
        fx::SoftDisc(c, 4 - std::sin(a) * 1.6f, 4 + std::cos(a) * 1.6f, 0.9f, Hex(0xa01010), 0.3f);
    });
    return s;
}

Sheet MakeParticles16() {
    Sheet s("particles16", 8, 2, 16, 16);
    Strip(s, "smoke_soft", 0, 0, 1, [](Cell& c, float) {
        // The seed is fixed, so this single cell comes out the same on each run.
        engine::SeededStream rng(600);
        fx::Clump(c, rng, 8, 8, 6.5f, 6, Hex(0xffffff, 200));
    });
    Strip(s, "fire_soft", 1, 0, 1, [](Cell& c, float) {
        fx::SoftDisc(c, 8, 8, 7.5f, WithAlpha(Hex(0xffffff), 0.6f), 4.0f);
        fx::SoftDisc(c, 8, 8, 4.0f, Hex(0xffffff), 2.0f);
    });
    Strip(s, "plume", 2, 0, 1, [](Cell& c, float) {
        engine::SeededStream rng(601);
        fx::Clump(c, rng, 8, 8, 6.0f, 5, Hex(0xffffff, 230));
    });
    Strip(s, "flame_lick", 3, 0, 4, [](Cell& c, float t) {
        // The flame burns down towards its base: h falls from 9 to 5.6 and the outer radius from 4
        // to 2.3, while the outer centre sinks from y 8.6 to 10.6.
        const float h = 5.0f + 4.0f * (1.0f - t);
        fx::SoftDisc(c, 8, 14 - h * 0.6f, 4.0f * (1.0f - t * 0.5f), Hex(0xff7018), 2.0f);
        fx::SoftDisc(c, 8, 14 - h * 0.4f, 2.5f * (1.0f - t * 0.5f), Hex(0xffe070), 1.5f);
    });
    Strip(s, "streak", 7, 0, 1, [](Cell& c, float) {
        // Alpha rises from 0 at the left to 239 at x 15, so the streak's bright head is on the
        // right.
        for (int x = 0; x < 16; ++x)
            c.Dot(x, 8, WithAlpha(Hex(0xffffff), static_cast<float>(x) / 16.0f));
    });
    Strip(s, "shock_ring", 0, 1, 1,
          [](Cell& c, float) { c.Ring(8, 8, 5.5f, 7.5f, Hex(0xffffff, 180)); });
    Strip(s, "flash_soft", 1, 1, 1,
          [](Cell& c, float) { fx::SoftDisc(c, 8, 8, 7.5f, Hex(0xffffff), 6.0f); });
    return s;
}

Sheet MakeRangeRings() {
    Sheet s("range_rings", 16, 1, 128, 128);
    for (int k = 0; k < 16; ++k) {
        // The ring of ranges 24 + 8k to 31 + 8k, one world unit to a pixel.
        Cell c = s.At(k, 0);
        // The middle of the cell is 64 pixels from its sides, so the radius is capped to keep the
        // ring inside: k 4 gives 56, while k 5 would give 64 and is held at 62.
        const float r = std::min(62.0f, 24.0f + 8.0f * static_cast<float>(k));
        c.Ring(64, 64, r - 2.0f, r, Hex(0xffe8a0, 220));
        c.Ring(64, 64, r - 3.0f, r - 2.0f, Hex(0xff9030, 140));
    }
    s.Name("range_ring", 0, 0, 16);
    return s;
}

Sheet MakeColourTables() {
    // Three strips of 16 slices of 16 x 16: red across, green down, blue by slice.
    Sheet s("grading", 16, 3, 16, 16);
    // `grade` changes the three channels in place. It is given the colour a pixel stands for, and
    // the result is stored at that pixel, so column r, row g of slice b answers for the colour (r,
    // g, b).
    auto table = [&](int row, const char* name, auto grade) {
        for (int b = 0; b < 16; ++b) {
            Cell c = s.At(b, row);
            for (int g = 0; g < 16; ++g)
                for (int r = 0; r < 16; ++r) {
                    // Dividing by 15 and not 16 makes the last step exactly 1, so full white has
                    // an entry of its own.
                    float rgb[3] = {r / 15.0f, g / 15.0f, b / 15.0f};
                    grade(rgb);
                    c.Dot(
                        r, g,
                        {static_cast<std::uint8_t>(std::clamp(rgb[0], 0.0f, 1.0f) * 255.0f + 0.5f),
                         static_cast<std::uint8_t>(std::clamp(rgb[1], 0.0f, 1.0f) * 255.0f + 0.5f),
                         static_cast<std::uint8_t>(std::clamp(rgb[2], 0.0f, 1.0f) * 255.0f + 0.5f),
                         255});
                }
        }
        s.Name(name, 0, row, 16);
    };
    // Hot: everything brightened towards orange-white.
    table(0, "hot", [](float* c) {
        // The weights add up to 1, so l runs from 0 for black to 1 for white. It must be worked
        // out before c is overwritten. Black becomes (0.55, 0.35, 0.1) and white (1, 0.95, 0.6);
        // the root lifts red early and the square holds blue back, so l 0.25 already gives red
        // 0.775 but blue only 0.13.
        const float l = 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2];
        c[0] = 0.55f + 0.45f * std::sqrt(l);
        c[1] = 0.35f + 0.6f * l;
        c[2] = 0.1f + 0.5f * l * l;
    });
    // Lightning: a cold, bleached blue-white.
    table(1, "lightning", [](float* c) {
        const float l = 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2];
        // All three channels start high, which leaves little contrast: black becomes (0.55, 0.65,
        // 0.85) and white (0.95, 1, 1).
        c[0] = 0.55f + 0.4f * l;
        c[1] = 0.65f + 0.35f * l;
        c[2] = 0.85f + 0.15f * l;
    });
    // Red glow: the picture in shades of red.
    table(2, "red_glow", [](float* c) {
        const float l = 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2];
        // Red keeps a floor of 0.3, so black turns dark red, while green and blue stop at 0.2 and
        // white becomes (1, 0.2, 0.2).
        c[0] = 0.3f + 0.7f * l;
        c[1] = 0.2f * l;
        c[2] = 0.2f * l;
    });
    return s;
}

}  // namespace artgen
