#pragma once
// Containment of float rectangles and overlap of integer rectangles.

#include "engine/math/rect.hpp"

namespace DovrinGames::Extensions {

// An integer rectangle: the minimum corner and a size.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr int xMin() const { return x; }
    constexpr int yMin() const { return y; }
    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
};

class RectExtensions {
  public:
    // otherRect lies inside rect, edges included.
    static constexpr bool Contains(const engine::Rect& rect, const engine::Rect& otherRect) {
        return otherRect.xMin() >= rect.xMin() && otherRect.yMin() >= rect.yMin() &&
               otherRect.xMax() <= rect.xMax() && otherRect.yMax() <= rect.yMax();
    }
    // The interiors overlap; rectangles that only touch do not.
    static constexpr bool Overlap(const RectInt& rect, const RectInt& otherRect) {
        return rect.xMin() < otherRect.xMax() && otherRect.xMin() < rect.xMax() &&
               rect.yMin() < otherRect.yMax() && otherRect.yMin() < rect.yMax();
    }
};

}  // namespace DovrinGames::Extensions
