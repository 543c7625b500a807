#pragma once
// The colour tables of the level's looks: one for each pair of theme group and
// weather, the night tint of the lighting, and the mix of two tables during a
// blend. A table is a strip of 16 slices of 16 by 16 (256 by 16 pixels): slice
// b holds red across and green down for blue b / 15.

#include <functional>

#include "engine/math/color.hpp"
#include "engine/render/image.hpp"
#include "map/environment_types.hpp"
#include "map/level_kinds.hpp"

namespace grading_lookups {

engine::Image Make(const std::function<engine::Color(engine::Color)>& look);
// The table of a theme (America shares the city's) in a weather.
engine::Image ForWeather(LevelTheme theme, WeatherType weather);
// Every colour times the tint.
engine::Image Tinted(engine::Color tint);
// a × (1 − t) + b × t, pixel by pixel (the two of the same size).
engine::Image Mix(const engine::Image& a, const engine::Image& b, float t);
// The slow-time tint: drained, cold colours.
engine::Image TimeSlow();
// The identity table: the picture unchanged.
engine::Image Identity();

}  // namespace grading_lookups
