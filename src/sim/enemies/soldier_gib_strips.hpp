#pragma once
// Where a soldier's body pieces sit on his own sheet, shared by the art tool that
// draws them and the gib sets that throw them. Two 32-pixel columns past the
// sheet's frames hold four strips of 8 by 8 pieces, one strip a row, each turning
// over in eight frames from left to right: the head, a piece of the chest, an
// arm and a leg. So a torn soldier flies apart in his own colours.

namespace soldier_gibs {

constexpr int kPiecePixels = 8;
constexpr int kFrames = 8;
constexpr int kStripColumns = 2;  // sheet cells the strips take, side by side
constexpr int kCellPixels = 32;

enum class Piece { Head = 0, Chest = 1, Arm = 2, Leg = 3 };

// The first sheet column of the strips on a sheet of `frameColumns` frame cells.
constexpr int FirstColumn(int frameColumns) {
    return frameColumns;
}
// The lower-left pixel of a strip's first frame (y counted down from the top).
constexpr int StripX(int frameColumns) {
    return FirstColumn(frameColumns) * kCellPixels;
}
constexpr int StripBottomY(Piece p) {
    return (static_cast<int>(p) + 1) * kPiecePixels;
}

// The frame columns of the soldier sheets: the plain layout, and the big guys'
// wider one.
constexpr int kSoldierFrameColumns = 33;
constexpr int kBigFrameColumns = 35;

}  // namespace soldier_gibs
