#pragma once
// Whether two rays along a row of cells meet the same (grid_probe.hpp).

namespace GridProbe {

// Whether rays along a row from heights y1 and y2 (the same x, direction and
// length) meet the same cell at the same distance: both heights in the same
// row of cells and on `layers` nothing but cells to meet (the collision world
// holds nothing on its object layers among them). The hits then differ only in
// their heights.
bool SameRow(float y1, float y2, int layers);
// Its two halves, for a caller that asks about the same layers many times:
// both heights in the same row of cells, on the same side of the row's edges;
// and on `layers` nothing but cells to meet.
bool InOneRow(float y1, float y2);
bool OnlyCells(int layers);

}  // namespace GridProbe
