#pragma once
// Where the backdrop's decorations stand: the highest open cell of a column
// that rests on a solid one.

#include "map/map.hpp"

namespace backdrop {

// The row of that cell in column `c`, or -1 when the column has none.
// Each cell is asked once, from the top down (the decorations of a level ask
// this of every few columns while it loads).
inline int GroundRow(int c) {
    const int h = Map::Height();
    if (h < 2) return -1;
    bool solid = Map::IsBlockSolid(c, h - 1);
    for (int r = h - 1; r > 0; --r) {
        const bool below = Map::IsBlockSolid(c, r - 1);
        if (!solid && below) return r;
        solid = below;
    }
    return -1;
}

}  // namespace backdrop
