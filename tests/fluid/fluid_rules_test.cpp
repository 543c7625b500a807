// The fluid's rules on small grids stepped by hand at 0.1 s (the water layer's
// viscosity 0.1, flow rate 1, fall rate 8), its cell lookup and its pictures.

#include <gtest/gtest.h>

#include "fluid/fluid_simulator.hpp"

namespace {

FluidSimulator Water(int w, int h) {
    return FluidSimulator(FluidSimulator::FluidType::Water, 0, 0.1f, 1.0f, 8.0f, w, h);
}

// A floor of solid cells along the bottom row, and walls where asked.
void Floor(FluidSimulator& s) {
    for (int x = 0; x < s.Width; ++x) s.GetCell(x, 0)->isSolid = true;
}

}  // namespace

TEST(FluidRules, FallingWaterRunsDownAtTheFallRate) {
    FluidSimulator s = Water(5, 8);
    s.GetCell(2, 5)->FallingPressure = 1.0f;
    s.Update(0.1f);
    // Nothing feeds it: it loses 0.8; the cell under it fills by as much.
    EXPECT_NEAR(s.GetCell(2, 5)->FallingPressure, 0.2f, 1e-5f);
    EXPECT_NEAR(s.GetCell(2, 4)->FallingPressure, 0.8f, 1e-5f);
    EXPECT_TRUE(s.GetCell(2, 4)->FallExpansion);
}

TEST(FluidRules, ASourceFeedsAndNeverSleeps) {
    FluidSimulator s = Water(5, 8);
    Floor(s);
    s.GetCell(2, 6)->HasSource = true;
    bool reachedFloor = false;
    for (int i = 0; i < 30; ++i) {
        s.Update(0.1f);
        EXPECT_FALSE(s.GetCell(2, 6)->Asleep) << "step " << i;
        reachedFloor = reachedFloor || s.GetCell(2, 1)->Pressure > 0.0f;
        // A solid cell ends every step empty.
        EXPECT_EQ(s.GetCell(2, 0)->Pressure, 0.0f);
        EXPECT_EQ(s.GetCell(2, 0)->FallingPressure, 0.0f);
    }
    EXPECT_TRUE(reachedFloor) << "the pour came down and stood on the floor";
    // Empty cells far from the water fell asleep.
    EXPECT_TRUE(s.GetCell(0, 6)->Asleep);
}

TEST(FluidRules, ThinUnfedWaterDriesUp) {
    FluidSimulator s = Water(5, 3);
    Floor(s);
    s.GetCell(2, 1)->Pressure = 0.08f;
    s.Update(0.1f);
    EXPECT_NEAR(s.GetCell(2, 1)->Pressure, 0.03f, 1e-5f) << "half the flow rate a second";
    s.Update(0.1f);
    EXPECT_EQ(s.GetCell(2, 1)->Pressure, 0.0f);
}

TEST(FluidRules, CompleteSurfacesRunWallToWallAndLevel) {
    struct Case {
        const char* name;
        bool rightWall;
        bool complete;
    };
    for (const Case k : {Case{"walled", true, true}, Case{"open on the right", false, false}}) {
        SCOPED_TRACE(k.name);
        FluidSimulator s = Water(6, 3);
        Floor(s);
        s.GetCell(0, 1)->isSolid = true;
        if (k.rightWall) s.GetCell(3, 1)->isSolid = true;
        s.GetCell(1, 1)->Pressure = 0.2f;
        s.GetCell(2, 1)->Pressure = 0.6f;
        s.Update(0.1f);
        EXPECT_EQ(s.GetCell(1, 1)->partOfCompleteSurface, k.complete);
        EXPECT_EQ(s.GetCell(2, 1)->partOfCompleteSurface, k.complete);
        if (k.complete) {
            // Toward the run's middle, 0.4, by the flow rate times the step.
            EXPECT_NEAR(s.GetCell(1, 1)->Pressure, 0.3f, 1e-5f);
            EXPECT_NEAR(s.GetCell(2, 1)->Pressure, 0.5f, 1e-5f);
        }
    }
}

TEST(FluidRules, PouringWakesTheCellAndItsNeighboursAndOutsideDoesNothing) {
    FluidSimulator s = Water(5, 5);
    for (int i = 0; i < 3; ++i) s.Update(0.1f);
    ASSERT_TRUE(s.GetCell(2, 2)->Asleep);
    s.AddFluid(2, 2);
    EXPECT_EQ(s.GetCell(2, 2)->FallingPressure, 1.0f);
    for (auto [x, y] : {std::pair{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}})
        EXPECT_FALSE(s.GetCell(x, y)->Asleep) << x << "," << y;
    EXPECT_TRUE(s.GetCell(0, 0)->Asleep);
    s.AddFluid(-1, 2);
    s.AddFluid(5, 0);
    s.RemoveFluid(0, 9);
    // Clearing empties the cells and wakes none.
    s.GetCell(4, 4)->Pressure = 0.7f;
    s.GetCell(4, 4)->Asleep = true;
    s.ClearAllFluid();
    EXPECT_EQ(s.GetCell(2, 2)->FallingPressure, 0.0f);
    EXPECT_EQ(s.GetCell(4, 4)->Pressure, 0.0f);
    EXPECT_TRUE(s.GetCell(4, 4)->Asleep);
}

TEST(FluidRules, WorldPointsRoundToTheirCell) {
    FluidSimulator s = Water(5, 5);
    const FluidCell* c = s.GetCell(24.1f, 7.9f);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->X, 2);
    EXPECT_EQ(c->Y, 0);
    c = s.GetCell(40.0f, 24.0f);  // 2.5 and 1.5: halves to the even cell
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->X, 2);
    EXPECT_EQ(c->Y, 2);
    EXPECT_EQ(s.GetCell(-9.0f, 0.0f), nullptr);
}

TEST(FluidRules, PicturesShowWhatChangedAndSleepingCellsKeepTheirs) {
    DrawInfo a, b;
    a.still = b.still = true;
    a.stillHeight = b.stillHeight = 0.5f;
    b.HasChanged = true;
    EXPECT_EQ(a, b) << "whether it changed is not compared";
    b.stillHeight = 0.50001f;
    EXPECT_FALSE(a == b);

    FluidSimulator s = Water(4, 4);
    Floor(s);
    s.GetCell(1, 1)->Pressure = 0.5f;
    s.Update(0.1f);
    const auto before = s.Published();
    s.UpdateDrawInfo();
    const auto first = s.Published();
    EXPECT_NE(first, before) << "a new picture each step";
    const DrawInfo& d = s.DrawInfoAt(*first, 1, 1);
    EXPECT_TRUE(d.still && d.surface && d.HasChanged);
    EXPECT_FALSE(before->at(5).still) << "a published picture is never written again";
    s.UpdateDrawInfo();
    EXPECT_FALSE(s.DrawInfoAt(*s.Published(), 1, 1).HasChanged);
}
