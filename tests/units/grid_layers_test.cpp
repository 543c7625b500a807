// The grid as the controller feels it: each block on its own layer, and one-way
// bridges that are stood on from above, passed from below and dropped through.

#include <gtest/gtest.h>

#include <algorithm>

#include "character_fixture.hpp"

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
