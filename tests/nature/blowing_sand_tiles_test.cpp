// The blowing sand's tiles: a cell's eight neighbours, reduced to the corners
// both of whose sides are set, choose one of 47 tiles by the table below (the
// tile's lower-left pixel on its sheet, its turn and whether it shows), and
// every one of the 256 neighbourhoods lands on its row.

#include <gtest/gtest.h>

#include <set>

#include "wind/wind_object.hpp"

namespace {

struct Tile {
    int mask;
    float x, y, turn;
    bool shown;
};

// Bit 0 up, then clockwise: up-right, right, down-right, down, down-left, left,
// up-left.
const Tile kTiles[] = {
    {0, 32, 32, 0, false},       // none
    {1, 0, 160, 0, true},        // up
    {4, 0, 160, 270, true},      // right
    {5, 96, 160, 0, true},       // up, right
    {7, 32, 160, 0, true},       // up, up-right, right
    {16, 0, 160, 180, true},     // down
    {17, 0, 128, 0, true},       // up, down
    {20, 96, 160, 270, true},    // right, down
    {21, 0, 96, 0, true},        // up, right, down
    {23, 96, 96, 0, true},       // up, up-right, right, down
    {28, 32, 160, 270, true},    // right, down-right, down
    {29, 96, 64, 0, true},       // up, right, down-right, down
    {31, 32, 128, 0, true},      // up, up-right, right, down-right, down
    {64, 0, 160, 90, true},      // left
    {65, 96, 160, 90, true},     // up, left
    {68, 0, 128, 90, true},      // right, left
    {69, 0, 96, 90, true},       // up, right, left
    {71, 96, 64, 90, true},      // up, up-right, right, left
    {80, 96, 160, 180, true},    // down, left
    {81, 0, 96, 180, true},      // up, down, left
    {84, 0, 96, 270, true},      // right, down, left
    {85, 96, 128, 0, true},      // up, right, down, left
    {87, 128, 128, 0, true},     // up, up-right, right, down, left
    {92, 96, 96, 270, true},     // right, down-right, down, left
    {93, 128, 128, 270, true},   // up, right, down-right, down, left
    {95, 32, 96, 0, true},       // up, up-right, right, down-right, down, left
    {112, 32, 160, 180, true},   // down, down-left, left
    {113, 96, 96, 180, true},    // up, down, down-left, left
    {116, 96, 64, 270, true},    // right, down, down-left, left
    {117, 128, 128, 180, true},  // up, right, down, down-left, left
    {119, 128, 64, 0, true},     // up, up-right, right, down, down-left, left
    {124, 32, 128, 270, true},   // right, down-right, down, down-left, left
    {125, 32, 96, 270, true},    // up, right, down-right, down, down-left, left
    {127, 160, 96, 0, true},     // all but up-left
    {193, 32, 160, 90, true},    // up, left, up-left
    {197, 96, 96, 90, true},     // up, right, left, up-left
    {199, 32, 128, 90, true},    // up, up-right, right, left, up-left
    {209, 96, 64, 180, true},    // up, down, left, up-left
    {213, 128, 128, 90, true},   // up, right, down, left, up-left
    {215, 32, 96, 90, true},     // up, up-right, right, down, left, up-left
    {221, 128, 64, 90, true},    // up, right, down-right, down, left, up-left
    {223, 160, 96, 90, true},    // all but down-left
    {241, 32, 128, 180, true},   // up, down, down-left, left, up-left
    {245, 32, 96, 180, true},    // up, right, down, down-left, left, up-left
    {247, 160, 96, 180, true},   // all but down-right
    {253, 160, 96, 270, true},   // all but up-right
    {255, 192, 96, 0, true},     // all eight
};

// A corner stays only when both sides beside it are set.
int Reduced(int m) {
    int r = m & 0b01010101;
    for (int corner = 1; corner < 8; corner += 2) {
        const int before = corner - 1, after = (corner + 1) % 8;
        if ((m >> corner & 1) && (m >> before & 1) && (m >> after & 1)) r |= 1 << corner;
    }
    return r;
}

}  // namespace

TEST(BlowingSandTiles, EachOfTheFortySevenNeighbourhoodsHasItsTile) {
    ASSERT_EQ(std::size(kTiles), 47u);
    for (const Tile& t : kTiles) {
        bool shown = !t.shown;
        float turn = -1.0f;
        const engine::Vector2 p = WindObject::GetBlowingPixelFromMask(t.mask, shown, turn);
        EXPECT_EQ(p.x, t.x) << t.mask;
        EXPECT_EQ(p.y, t.y) << t.mask;
        EXPECT_EQ(turn, t.turn) << t.mask;
        EXPECT_EQ(shown, t.shown) << t.mask;
    }
}

TEST(BlowingSandTiles, EveryNeighbourhoodFallsOnTheRowOfItsReducedMask) {
    std::set<int> rows;
    for (const Tile& t : kTiles) rows.insert(t.mask);
    for (int m = 0; m < 256; ++m) {
        const int r = Reduced(m);
        ASSERT_TRUE(rows.contains(r)) << m << " reduces to " << r;
        const Tile* row = nullptr;
        for (const Tile& t : kTiles)
            if (t.mask == r) row = &t;
        bool shown = !row->shown;
        float turn = -1.0f;
        const engine::Vector2 p = WindObject::GetBlowingPixelFromMask(m, shown, turn);
        EXPECT_EQ(p.x, row->x) << m;
        EXPECT_EQ(p.y, row->y) << m;
        EXPECT_EQ(turn, row->turn) << m;
        EXPECT_EQ(shown, row->shown) << m;
    }
}
