// The grid as the controller feels it: each block on its own layer, and one-way
// bridges that are stood on from above, passed from below and dropped through.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "character_fixture.hpp"
#include "units/grid_probe_rows.hpp"

namespace {
using namespace units_test;

TEST_F(CharacterTest, ProbesFeelEachBlockOnItsLayer) {
    MakeLevel(8, 4);
    struct Case {
        const char* layer;
        int hitBy;  // the probe layers that feel it
    } cases[] = {
        {"Ground", GridProbe::Ground},
        {"IndestructibleGround", GridProbe::IndestructibleGround},
        {"LargeObjects", GridProbe::LargeObjects},
        {"Platform", GridProbe::Platform},
        {"Ladders", GridProbe::Ladder},
        {"Default", 0},
    };
    const int probes[] = {GridProbe::Ground,       GridProbe::IndestructibleGround,
                          GridProbe::LargeObjects, GridProbe::Platform,
                          GridProbe::Ladder,       GridProbe::Quicksand};
    int c = 0;
    for (const Case& k : cases) {
        Block& b = Put(engine_, c, 1);
        b.gameObject().SetLayer(engine::LayerMask::NameToLayer(k.layer));
        for (int probe : probes)
            EXPECT_EQ(GridProbe::Down(16.0f * c, 40.0f, 20.0f, probe).has_value(),
                      (k.hitBy & probe) != 0)
                << k.layer << " probe " << probe;
        ++c;
    }
    // The ground layers a unit runs into take all three solid layers, not the
    // platforms.
    EXPECT_TRUE(GridProbe::Down(0.0f, 40.0f, 20.0f, GridProbe::kGroundLayers));
    EXPECT_TRUE(GridProbe::Down(16.0f, 40.0f, 20.0f, GridProbe::kGroundLayers));
    EXPECT_TRUE(GridProbe::Down(32.0f, 40.0f, 20.0f, GridProbe::kGroundLayers));
    EXPECT_FALSE(GridProbe::Down(48.0f, 40.0f, 20.0f, GridProbe::kGroundLayers));
    EXPECT_FALSE(GridProbe::Down(32.0f, 40.0f, 20.0f, GridProbe::kStrictGroundLayers));
    // Quicksand is felt as quicksand whatever its layer.
    Block& sand = Put(engine_, 7, 1, GroundType::Quicksand);
    EXPECT_TRUE(GridProbe::Down(112.0f, 40.0f, 20.0f, GridProbe::Quicksand));
    EXPECT_FALSE(GridProbe::Down(112.0f, 40.0f, 20.0f, GridProbe::kGroundLayers));
    (void)sand;
}

// A hero under a bridge jumps up through it, lands on it and stands there, and
// holding down drops through it to the ground below.
TEST_F(CharacterTest, BridgeIsPassedFromBelowStoodOnAndDroppedThrough) {
    FlatLevel(16, 10);
    for (int c = 3; c <= 8; ++c) Put(engine_, c, 2, GroundType::Bridge);  // top at y = 40
    auto ch = MakeHero(engine_, 88.0f, kFloor);
    Frames(3);
    ASSERT_FLOAT_EQ(ch.unit->y, kFloor);
    ch.input->Set(Buttons(false, false, true));  // a held jump rises about 60
    float peak = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        peak = std::max(peak, ch.unit->y);
    }
    EXPECT_GT(peak, 40.0f + 8.0f);       // the head went through the bridge
    EXPECT_FLOAT_EQ(ch.unit->y, 40.0f);  // and the feet came down on it
    EXPECT_EQ(ch.unit->actionState(), ActionState::Idle);
    ch.input->Set(Buttons(false, false, false));
    Frames(30);
    EXPECT_FLOAT_EQ(ch.unit->y, 40.0f);  // it holds the hero

    ch.input->Set(Buttons(false, false, false, true));  // down
    Frames(60);
    EXPECT_FLOAT_EQ(ch.unit->y, kFloor);
    ch.input->Set(Buttons(false, false, false));
    Frames(10);
    EXPECT_FLOAT_EQ(ch.unit->y, kFloor);  // and stays below once down is let go
}

// A bridge does not stop a runner at its side either.
TEST_F(CharacterTest, BridgeIsNoWall) {
    FlatLevel(16, 10);
    Put(engine_, 6, 1, GroundType::Bridge);
    auto ch = MakeHero(engine_, 40.0f, kFloor);
    ch.input->Set(Buttons(false, true, false));
    Frames(60);
    EXPECT_GT(ch.unit->x, 120.0f);
    EXPECT_FALSE(ch.unit->constrainedRight);
}

}  // namespace

// Rays along a row or a column meet the nearest block they enter: not one they
// start inside, one whose face they start on at distance 0, none that they
// only reach with their end; a diagonal ray and the yes-or-no test agree.
TEST_F(CharacterTest, RaysAlongRowsAndColumnsMeetTheNearestBlockTheyEnter) {
    MakeLevel(8, 5);
    Put(engine_, 1, 1);  // x 8..24, y 8..24
    Put(engine_, 5, 1);  // x 72..88
    Put(engine_, 1, 3);  // y 40..56
    struct Case {
        const char* what;
        engine::Vector2 origin, direction;
        float length;
        bool hit;
        float x, y, distance;
        int collumn, row;
    } cases[] = {
        {"right", {40, 16}, {1, 0}, 100, true, 72, 16, 32, 5, 1},
        {"left", {40, 16}, {-1, 0}, 100, true, 24, 16, 16, 1, 1},
        {"left, short", {40, 16}, {-1, 0}, 15, false},
        {"left, ending on the face", {40, 16}, {-1, 0}, 16, false},
        {"left, just long enough", {40, 16}, {-1, 0}, 16.5f, true, 24, 16, 16, 1, 1},
        {"right from inside a block", {16, 16}, {1, 0}, 100, true, 72, 16, 56, 5, 1},
        {"right from a right face", {24, 16}, {1, 0}, 100, true, 72, 16, 48, 5, 1},
        {"left from a right face", {24, 16}, {-1, 0}, 100, true, 24, 16, 0, 1, 1},
        {"left, a longer direction", {100, 16}, {-4, 0}, 100, true, 88, 16, 12, 5, 1},
        {"down", {16, 60}, {0, -1}, 100, true, 16, 56, 4, 1, 3},
        {"down between", {16, 32}, {0, -1}, 100, true, 16, 24, 8, 1, 1},
        {"up", {16, 30}, {0, 1}, 100, true, 16, 40, 10, 1, 3},
        {"up past the top", {16, 60}, {0, 1}, 100, false},
        {"a row outside the grid", {40, -30}, {1, 0}, 100, false},
        {"a column outside the grid", {-40, 60}, {0, -1}, 100, false},
        {"diagonal", {40, 40}, {-1, -1}, 100, true, 24, 24, 16 * 1.41421356f, 1, 1},
    };
    const auto expect = [](const std::optional<GridProbe::Hit>& hit, const Case& k,
                           const std::string& what) {
        ASSERT_EQ(hit.has_value(), k.hit) << what;
        if (!hit) return;
        EXPECT_NEAR(hit->point.x, k.x, 1e-3f) << what;
        EXPECT_NEAR(hit->point.y, k.y, 1e-3f) << what;
        EXPECT_NEAR(hit->distance, k.distance, 1e-3f) << what;
        EXPECT_EQ(hit->collumn, k.collumn) << what;
        EXPECT_EQ(hit->row, k.row) << what;
        EXPECT_NE(hit->block, nullptr) << what;
        EXPECT_EQ(hit->object, &hit->block->gameObject()) << what;
    };
    // Cast two at once, each answers as it does alone: beside the case before
    // it (of its own length) and beside no ray at all.
    const engine::Vector2 none{0, 0};
    const Case* before = nullptr;
    for (const Case& k : cases) {
        const std::string what = k.what;
        expect(GridProbe::Ray(k.origin, k.direction, k.length, GridProbe::Ground), k, what);
        EXPECT_EQ(GridProbe::Hits(k.origin, k.direction, k.length, GridProbe::Ground), k.hit)
            << what;
        const Case& other = before != nullptr ? *before : k;
        const engine::Vector2 otherDirection = other.length == k.length ? other.direction : none;
        const auto [mine, its] = GridProbe::Rays(k.origin, k.direction, other.origin,
                                                 otherDirection, k.length, GridProbe::Ground);
        expect(mine, k, what + ", first of two");
        if (otherDirection != none) expect(its, other, what + ", second of two");
        const auto [alone, nothing] =
            GridProbe::Rays(k.origin, k.direction, k.origin, none, k.length, GridProbe::Ground);
        expect(alone, k, what + ", beside no ray");
        EXPECT_FALSE(nothing) << what;
        const auto [ahead, after] = GridProbe::HitsBoth(other.origin, otherDirection, k.origin,
                                                        k.direction, k.length, GridProbe::Ground);
        EXPECT_EQ(after, k.hit) << what << ", second of two";
        if (otherDirection != none) EXPECT_EQ(ahead, other.hit) << what << ", first of two";
        before = &k;
    }
}

// A probe from a place far outside any level, or from no number at all, still
// sees the level's blocks where it crosses them and nothing where it cannot:
// the cell of a far place is never an overflowed int.
// Cell k spans [16k - 8, 16k + 8): each edge belongs to the cell above it, on
// both sides of the origin, and places past a billion cells land on the far
// cell of their side.
TEST(GridCells, ACoordinateFallsInTheCellWhoseSpanHoldsIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float v;
        int cell;
    } cases[] = {
        {-8.0f, 0},
        {7.999f, 0},
        {8.0f, 1},
        {0.0f, 0},
        {-0.0f, 0},
        {-8.001f, -1},
        {-24.0f, -1},
        {-24.01f, -2},
        {-1.0e-30f, 0},
        {4088.0f, 256},
        {4087.99f, 255},
        {1.0e12f, 1000000000},
        {-1.0e12f, -1000000000},
        {nan, -1000000000},
    };
    for (const auto& k : cases) EXPECT_EQ(GridProbe::CellOf(k.v), k.cell) << k.v;
}

TEST_F(CharacterTest, ProbesFromFarPlacesOrNoNumberMeetOnlyWhatTheyCross) {
    MakeLevel(8, 5);
    Put(engine_, 1, 1);  // x 8..24, y 8..24
    Put(engine_, 5, 1);  // x 72..88
    Put(engine_, 1, 3);  // y 40..56
    const float far = 1.0e12f, inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Far from the origin a float cannot tell the level's cells apart, so the
    // cell is checked only where the ray meets the nearest block first.
    struct Case {
        const char* what;
        engine::Vector2 origin, direction;
        float length;
        bool hit;
        int collumn = -1, row = -1;  // -1: any
    } cases[] = {
        {"right from far left", {-far, 16}, {1, 0}, 2 * far, true, 1, 1},
        {"up from far below", {16, -far}, {0, 1}, inf, true, 1, 1},
        {"left from far right", {far, 16}, {-1, 0}, 2 * far, true},
        {"down from far above", {16, far}, {0, -1}, inf, true},
        {"left from far right, too short", {far, 16}, {-1, 0}, 1000, false},
        {"left from infinity", {inf, 16}, {-1, 0}, 100, false},
        {"from no number", {nan, 16}, {-1, 0}, 100, false},
        {"down from no number", {16, nan}, {0, -1}, 100, false},
        {"no number of a length", {40, 16}, {1, 0}, nan, false},
    };
    for (const Case& k : cases) {
        auto hit = GridProbe::Ray(k.origin, k.direction, k.length, GridProbe::Ground);
        EXPECT_EQ(GridProbe::Hits(k.origin, k.direction, k.length, GridProbe::Ground), k.hit)
            << k.what;
        ASSERT_EQ(hit.has_value(), k.hit) << k.what;
        if (!hit) continue;
        EXPECT_NE(hit->block, nullptr) << k.what;
        if (k.collumn >= 0) EXPECT_EQ(hit->collumn, k.collumn) << k.what;
        if (k.row >= 0) EXPECT_EQ(hit->row, k.row) << k.what;
    }

    // A circle as large as the world touches the first block in rows, then
    // columns; a circle with no number for a centre or a radius touches none.
    auto wide = GridProbe::Circle(16, 16, far, GridProbe::Ground);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->collumn, 1);
    EXPECT_EQ(wide->row, 1);
    EXPECT_FALSE(GridProbe::Circle(nan, 16, 4, GridProbe::Ground));
    EXPECT_FALSE(GridProbe::Circle(16, 16, nan, GridProbe::Ground));
    EXPECT_FALSE(GridProbe::Circle(inf, inf, 4, GridProbe::Ground));

    // A box falling from far above lands on the column's highest block.
    auto landed = GridProbe::BoxDown(80, far, 4, 4, inf, GridProbe::Ground);
    ASSERT_TRUE(landed.has_value());
    EXPECT_EQ(landed->collumn, 5);
    EXPECT_EQ(landed->row, 1);
    EXPECT_FLOAT_EQ(landed->point.y, 24.0f);
    EXPECT_FALSE(GridProbe::BoxDown(nan, 60, 4, 4, 100, GridProbe::Ground));
}
