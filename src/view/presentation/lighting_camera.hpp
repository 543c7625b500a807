#pragma once
// The level's lighting tint as effects read it. This build draws the levels in
// daylight: the intensity stays 0 unless a lighting camera sets it.

#include "engine/math/color.hpp"

class LightingCamera {
  public:
    // 0 when the lighting effect is off (full daylight).
    static float GetLightingMultiplier();
    // White at intensity 0, else white × (1 − intensity) + background × intensity.
    static engine::Color GetLightingColor();
    // Used by a lighting camera (and tests): the intensity and its background.
    static void SetLighting(float intensity, engine::Color background);
};
