#pragma once
// A cell of the level grid.

#include <cstdint>

struct GridPoint {
    std::int32_t collumn = 0;
    std::int32_t row = 0;

    GridPoint() = default;
    GridPoint(std::int32_t c, std::int32_t r) : collumn(c), row(r) {}
    bool operator==(const GridPoint&) const = default;
};
