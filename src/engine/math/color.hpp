/*
 * Keeps colours in two forms: floats for blending and scaling, bytes for storage. Results of the
 * float operators are not limited to [0, 1], so sums and bright tints may exceed 1 until
 * Color32::FromColor clamps them. Conversion goes one way here, from Color to Color32, and Packed
 * then joins the four bytes into one integer.
 */
#pragma once
// Colours: float channels for tints and material parameters, and 8-bit channels
// for pixels and packed vertex colours.

#include <cstdint>

namespace engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default Color is black() and not clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    // Alpha is scaled along with the rest: opaque white times 0.5 is also half transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    static constexpr Color Lerp(Color x, Color y, float t) {
        // Holding t to [0, 1] means the blend never runs past either end: t = 1.5 gives the same
        // result as t = 1.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Green is 235/255 and blue 4/255, so FromColor turns this into the bytes 255, 235, 4, 255.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    // Channels clamped to [0, 1] and rounded to the nearest step.
    static constexpr Color32 FromColor(Color c) {
        auto ch = [](float v) {
            v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
            // The cast drops the fraction, so adding 0.5 first rounds to nearest: 0.5 becomes 128,
            // and 1 becomes 255.5 and then 255, still within a byte.
            return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
        };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
    // Packed as 0xAABBGGRR, the byte order of an RGBA pixel in memory.
    constexpr std::uint32_t Packed() const {
        // Each channel is widened before its shift, since a byte would otherwise promote to signed
        // int and an alpha of 128 or more would reach the sign bit. Opaque red packs to
        // 0xFF0000FF.
        return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
               (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
    }
};

}  // namespace engine
