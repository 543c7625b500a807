#pragma once
// Whether two rays along a row of cells meet the same (grid_probe.hpp), and
// two rays cast at once.

#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

#include "units/grid_probe.hpp"

namespace GridProbe {

// Two rays of the same length on the same layers, each answered as Ray (or
// Hits) answers it alone: for callers that cast two at once, with nothing
// changing the level between them.
std::pair<std::optional<Hit>, std::optional<Hit>> Rays(engine::Vector2 origin1,
                                                       engine::Vector2 direction1,
                                                       engine::Vector2 origin2,
                                                       engine::Vector2 direction2, float length,
                                                       int layers);
std::pair<bool, bool> HitsBoth(engine::Vector2 origin1, engine::Vector2 direction1,
                               engine::Vector2 origin2, engine::Vector2 direction2, float length,
                               int layers);

// Whether rays along a row from heights y1 and y2 (the same x, direction and
// length) meet the same cell at the same distance: both heights in the same
// row of cells and on `layers` nothing but cells to meet (the collision world
// holds nothing on its object layers among them). The hits then differ only in
// their heights.
bool SameRow(float y1, float y2, int layers);
// Its two halves, for a caller that asks about the same layers many times:
// both heights in the same row of cells, on the same side of the row's edges;
// and on `layers` nothing but cells to meet.
inline bool InOneRow(float y1, float y2);
bool OnlyCells(int layers);

// The cell a coordinate falls in, floored. A place far outside any level, or
// not a number, lands on a cell no grid has rather than overflowing the int.
// Floored with integers: between the two far cells the quotient converts
// exactly, and one below where it truncates upwards. A level's places are at
// or above 0, where truncating is flooring. Those are told by the quotient's
// bits in one test: read as an unsigned number, a float from +0 up to the far
// cell lies below the far cell's bits, and a negative one (its sign bit set)
// or not a number above them (-0 goes the long way, to the same 0).
inline int CellOf(float v) {
    constexpr float kFar = 1.0e9f;
    const float cell = (v + 8.0f) / 16.0f;
    if (std::bit_cast<std::uint32_t>(cell) < std::bit_cast<std::uint32_t>(kFar)) [[likely]]
        return static_cast<int>(cell);
    if (!(cell > -kFar)) return -static_cast<int>(kFar);
    if (cell >= kFar) return static_cast<int>(kFar);
    const int truncated = static_cast<int>(cell);
    return static_cast<float>(truncated) > cell ? truncated - 1 : truncated;
}

inline bool InOneRow(float y1, float y2) {
    const int r = CellOf(y1);
    if (CellOf(y2) != r) return false;
    // The row's own test of where a ray across it lies.
    const float rowMin = 16.0f * static_cast<float>(r) - 8.0f, rowMax = rowMin + 16.0f;
    const auto within = [&](float v) { return !(v < rowMin || v > rowMax); };
    return within(y1) == within(y2);
}

}  // namespace GridProbe
