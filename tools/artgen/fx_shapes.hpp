#pragma once
// Shapes the effect sheets are drawn from: soft discs and clumps of them, rays,
// droplets and rings, each at a time t from 0 (start) to 1 (end) of an effect.

#include <cstdint>

#include "engine/math/seeded_stream.hpp"
#include "painter.hpp"

namespace artgen::fx {

// Colour with its alpha scaled.
Color32 WithAlpha(Color32 c, float alpha);
Color32 Mix(Color32 a, Color32 b, float t);
// A disc whose edge fades over `edge` pixels; pixels keep the more opaque colour.
void SoftDisc(Cell& c, float cx, float cy, float r, Color32 colour, float edge = 1.5f);
// A clump of overlapping discs around a point: smoke, dust, fire.
void Clump(Cell& c, engine::SeededStream& rng, float cx, float cy, float r, int blobs,
           Color32 colour, float spreadX = 1.0f, float spreadY = 1.0f);

// The explosion fireball: a white-hot swelling core, fire breaking into clumps,
// then grey smoke that thins and rises.
void Fireball(Cell& c, float t, std::uint32_t seed);
// Pale dust that spreads and thins; `wide` spreads it sideways, `tall` upwards.
void Dust(Cell& c, float t, std::uint32_t seed, float wide, float tall);
// Dark smoke that swells and fades.
void Smoke(Cell& c, float t, std::uint32_t seed, Color32 colour);
// Droplets flying out from a point, white so that blood colours tint them.
// `aim` 0 sprays all round, 1 to the right, 2 upwards.
void Splash(Cell& c, float t, std::uint32_t seed, int aim, int drops);
// A star of rays: muzzle flashes (pointing right when `forward`) and pops.
void Flash(Cell& c, float t, Color32 core, Color32 rim, bool forward, int rays);
// A ring that grows and thins.
void GrowingRing(Cell& c, float t, Color32 colour, float from, float to);
// Glints that twinkle and scatter.
void Sparkle(Cell& c, float t, std::uint32_t seed, Color32 colour);
// A zigzag bolt.
void Bolt(Cell& c, std::uint32_t seed, Color32 colour);

}  // namespace artgen::fx
