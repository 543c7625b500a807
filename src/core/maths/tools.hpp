#pragma once
// Small numeric and colour helpers.

#include <string>
#include <string_view>

#include "engine/math/color.hpp"

class Useful {
  public:
    // (sin t + 1) / 2 in full precision.
    static float Sin01(float t);
    // To one decimal place; an exact half goes to the even tenth.
    static float Round(float f);
    static float Round(double d);
};

class Tools {
  public:
    static bool FastAbsWithinRange(float val, float range);
    // "#RRGGBB", alpha left out; each channel clamped and truncated to 0..255.
    static std::string RGBToHex(engine::Color color);
    // The first six characters as RRGGBB (no "#"); characters that are not
    // upper-case hex digits count as -1. Raises an index error on a shorter text.
    static engine::Color HexToRGB(std::string_view color);
    static std::string GetHex(int num);
    static int HexToInt(char hexChar);
    // Upper-cased hexadecimal; -1 for any other character, 0 for an empty text.
    static int HexStringToInt(std::string_view hexString);
};

class Colors {
  public:
    static constexpr engine::Color Orange() { return {1.0f, 0.5f, 0.0f, 1.0f}; }
};
