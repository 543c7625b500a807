#pragma once
// Where the backdrop's decorations stand: the highest open cell of a column
// that rests on a solid one.

#include "map/map.hpp"

namespace backdrop {

// The row of that cell in column `c`, or -1 when the column has none.
inline int GroundRow(int c) {
    for (int r = Map::Height() - 1; r > 0; --r)
        if (!Map::IsBlockSolid(c, r) && Map::IsBlockSolid(c, r - 1)) return r;
    return -1;
}

}  // namespace backdrop
