/*
 * Describes a rectangle by its minimum corner and size, from which the maximum edges and the
 * centre are computed on demand. The two tests treat borders differently: Contains uses inclusive
 * comparisons, Overlaps strict ones.
 */
#pragma once
// Float rectangles: the minimum corner and a size. "Contains" includes the edges;
// "overlaps" is false for rectangles that only touch.

#include "engine/math/vector.hpp"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    constexpr bool operator==(const Rect&) const = default;

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        // The corners are not sorted: xmax below xmin gives a negative width, and Contains is then
        // false for every point.
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    // The corner (2, 4) with size (6, 2) has its centre at (5, 5).
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }

    constexpr bool Contains(Vector2 p) const {
        return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Spans 0 to 2 and 2 to 4 fail because 2 > 2 is false. A rectangle of zero size still
        // overlaps one that strictly surrounds it.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
};

}  // namespace engine
