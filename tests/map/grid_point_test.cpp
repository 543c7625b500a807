// Grid points: value comparison, hashing, text form and the adjusted views.

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/engine.hpp"
#include "map/grid_point.hpp"
#include "map/map.hpp"

// Pins down the grid point as a value: equality, hashing and arithmetic, then its text form, its
// conversion from a float vector, and the view that subtracts the checkpoint load offsets. The
// first three tests work on points alone, while the last sets the map's shared state inside an
// engine scope and clears it again to see the offsets drop out.
TEST(GridPoint, ComparesAndHashesByValue) {
    auto a = GridPoint::New(3, 5), b = GridPoint::New(3, 5), c = GridPoint::New(5, 3);
    EXPECT_TRUE(*a == *b);
    EXPECT_TRUE(GridPoint::Same(a, b));
    EXPECT_FALSE(*a == *c);
    // The hash depends on the order of the coordinates: (3, 5) gives 54 and (5, 3) gives 86.
    EXPECT_EQ(a->GetHashCode(), 54);
    EXPECT_EQ(c->GetHashCode(), 86);
    EXPECT_EQ(std::hash<GridPoint>()(*a), std::hash<GridPoint>()(*b));
    std::unordered_set<GridPoint> set{*a, *b, *c};
    // Equal points collapse to one entry although a and b are separate objects.
    EXPECT_EQ(set.size(), 2u);

    GridPointPtr none;
    // Null pointers are valid input here: two nulls are the same, and a null on either side
    // differs from a point.
    EXPECT_TRUE(GridPoint::Same(none, none));
    EXPECT_FALSE(GridPoint::Same(a, none));
    EXPECT_FALSE(GridPoint::Same(none, a));

    EXPECT_EQ(*a + *c, GridPoint(8, 8));
    EXPECT_EQ(*a - *c, GridPoint(-2, 2));
    EXPECT_EQ(-*a, GridPoint(-3, -5));
    GridPoint big(INT32_MAX, INT32_MIN);
    EXPECT_EQ(big + GridPoint(1, -1), GridPoint(INT32_MIN, INT32_MAX));  // wraps, no overflow
    EXPECT_EQ(GridPoint(INT32_MIN, 0).GetHashCode(), INT32_MIN);
}

TEST(GridPoint, TextFormRoundTripsAndRejectsOtherText) {
    EXPECT_EQ(GridPoint(12, 3).ToString(), "C:12 R:3");
    EXPECT_EQ(GridPos(4, 7).ToString(), "(4, 7)");
    for (auto p : {GridPoint(0, 0), GridPoint(-2, -7), GridPoint(INT32_MAX, INT32_MIN)}) {
        auto back = GridPoint::FromString(p.ToString());
        ASSERT_NE(back, nullptr) << p.ToString();
        EXPECT_EQ(*back, p);
    }
    // Spaces and a plus sign are accepted before the row number, and a space after it, but a space
    // before the column number is refused below.
    EXPECT_EQ(*GridPoint::FromString(std::string("C:4 R: +9 ")), GridPoint(4, 9));
    for (const char* bad : {"C:5R:7", "C:5 R:x", "", "C: R:1", "5 C:1", "C:99999999999 R:1",
                            "C:1 R:", "C:1 R:2x", "C: 4 R:1"})
        EXPECT_EQ(GridPoint::FromString(std::string(bad)), nullptr) << bad;
    EXPECT_EQ(GridPoint::FromString(std::nullopt), nullptr);
}

TEST(GridPoint, VectorConstructorTruncatesTowardZero) {
    // Rounding down would turn -1.9 into -2.
    EXPECT_EQ(GridPoint(engine::Vector2{2.9f, -1.9f}), GridPoint(2, -1));
}

TEST(GridPoint, AdjustedUndoesTheSuperCheckpointOffsetsOnlyWhileInForce) {
    engine::Engine engine;
    engine::Engine::Scope scope(engine);
    auto p = GridPoint::New(10, 6);
    // With no offsets in force the very same object comes back, not a copy.
    EXPECT_EQ(p->Adjusted().get(), p.get());
    EXPECT_EQ(p->CollumnAdjusted(), 10);

    Map::State().startFromSuperCheckPoint = true;
    Map::State().lastXLoadOffset = 4;
    Map::State().lastYLoadOffset = 1;
    auto adjusted = p->Adjusted();
    EXPECT_NE(adjusted.get(), p.get());
    // Column 10 - 4 = 6 and row 6 - 1 = 5.
    EXPECT_EQ(*adjusted, GridPoint(6, 5));
    EXPECT_EQ(p->RowAdjusted(), 5);
    // The adjusted point is an object of its own, so writing to it must leave the source at column
    // 10.
    adjusted->collumn = 0;
    EXPECT_EQ(p->collumn, 10);

    Map::ClearSuperCheckpointStatus();
    EXPECT_EQ(*Map::State().superCheckpointStartPos, GridPoint(-1, -1));
    EXPECT_EQ(p->Adjusted().get(), p.get());
}
