#pragma once
// One cell of a statue carved into the terrain: a rectangle of Statue cells.
// Each cell shows its part of the statue picture, chosen by where it sits in the
// rectangle, and knows a few linked cells that it pulls down when it collapses,
// so that a statue breaks in pieces rather than cell by cell. Otherwise it is a
// brick block.

#include <utility>
#include <vector>

#include "terrain/dirt_block.hpp"

class StatueBlock : public BrickBlock {
    KAVOX_COMPONENT(StatueBlock, BrickBlock)

  public:
    std::vector<engine::Ref<Block>> otherBigBlockPieces;

    // Where a cell sits: its column and row, the statue's first and last
    // column, its top and bottom row (as the cell measures them), and which
    // side of a two-by-two statue is open.
    struct Shape {
        int c, r, first, last, top, bottom;
        bool openLeft = false, openRight = false;
    };
    struct Look {
        int sheetX, sheetY;
        std::vector<std::pair<int, int>> linked;  // cells (column, row)
    };
    // The sheet cell of the statue picture and the linked cells of a cell.
    static Look Choose(const Shape& shape);
    // The open side of a two-by-two statue from the cells beside it, in its top
    // and bottom rows ([0] top, [1] bottom): solid terrain on the left and on
    // the right, and background blocks there. Sets at most one of the two.
    static void OpenSide(const bool leftSolid[2], const bool rightSolid[2], const bool leftBack[2],
                         const bool rightBack[2], bool& openLeft, bool& openRight);

    // The shape of this cell as the map holds it.
    Shape Measure() const;

    void FirstFrame() override;
    void ShowForeground(bool isEarth, bool isBrick, bool onlyEdges) override;
    void DelayedCollapseAbove() override;
};
