// How the storm plays with a very bouncy block (the sand drum): in a raging
// storm a hard landing throws it back up at three quarters of its speed,
// spinning harder, and costs it its bounce damage; without a storm it comes
// back at a quarter, its spin stopped, unhurt. Falling through a wind cell it
// takes the wind 1.5 times sideways.

#include <gtest/gtest.h>

#include "map/doodad_info.hpp"
#include "storm_fixture.hpp"
#include "wind/sandstorm_barrel.hpp"

using wind_test::StormFixture;

TEST_F(StormFixture, ASandDrumBouncesAtThreeQuartersInARagingStormAndAQuarterWithout) {
    struct Case {
        const char* name;
        bool storm;
        float factor;
        int healthLost;
    };
    for (const Case c : {Case{"raging storm", true, 0.75f, 1}, Case{"no storm", false, 0.25f, 0}}) {
        SCOPED_TRACE(c.name);
        auto record = wind_test::StormLevel(wind_test::FlatRows(48));
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(30, 2), DoodadType::Boulder, 2));
        Load(record);
        engine_.Step();
        auto drums = engine_.FindObjectsOfType<SandstormBarrel>();
        ASSERT_EQ(drums.size(), 1u);
        engine::Ref<SandstormBarrel> drum(drums.front());
        if (c.storm) {
            Sandstorm::Instance()->SetWindForce(300);
            Sandstorm::Instance()->StartStorm(0.0f, -1);
            Run(1.0f);
            ASSERT_TRUE(Sandstorm::IsRagingNow());
        }
        const int health = drum->health;
        // Thrown up to fall back hard (well past the bounce threshold of -200).
        drum->SetSpeed(0.0f, 420.0f);
        const float t = 1.0f / 60;
        float before = 0.0f;  // its fall speed at the end of the frame before the bounce
        float spinBefore = 0.0f;
        bool bounced = false;
        for (int f = 0; f < 180 && drum && !bounced; ++f) {
            const bool falling = drum->yI < 0.0f;
            const float y0 = drum->yI, spin0 = drum->spinAmount;
            engine_.Step(t);
            if (drum && falling && drum->yI > 0.0f) {
                before = y0;
                spinBefore = spin0;
                bounced = true;
            }
        }
        ASSERT_TRUE(bounced);
        ASSERT_TRUE(drum);
        // That frame's gravity (-1000) came first; the storm's wind blows across.
        const float impact = before - 1000.0f * t;
        EXPECT_LT(impact, -200.0f);
        EXPECT_NEAR(drum->yI, -c.factor * impact, 6.0f);
        EXPECT_EQ(health - drum->health, c.healthLost);
        if (c.storm)
            EXPECT_GE(drum->spinAmount, spinBefore + drum->minSpinAmount - 2.0f)
                << "each bounce spins it harder";
        else
            EXPECT_EQ(drum->spinAmount, drum->minSpinAmount)
                << "its spin stopped, then floored at its least";
    }
}

TEST_F(StormFixture, AFallingDrumTakesTheCellsWindOneAndAHalfTimesSideways) {
    auto record = wind_test::StormLevel(wind_test::FlatRows(48));
    record->DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(30, 2), DoodadType::Boulder, 2));
    Load(record);
    engine_.Step();
    auto drums = engine_.FindObjectsOfType<SandstormBarrel>();
    ASSERT_EQ(drums.size(), 1u);
    SandstormBarrel& drum = *drums.front();
    Sandstorm::Instance()->SetWindForce(300);
    Sandstorm::Instance()->StartStorm(0.0f, -1);
    Run(2.0f);
    ASSERT_TRUE(Sandstorm::IsRagingNow());
    drum.SetSpeed(0.0f, 300.0f);
    engine_.Step(1.0f / 60);
    // From here on, frame by frame while it flies: the change of its sideways
    // speed is 1.5 x the wind of the cell it was in x the frame.
    int checked = 0;
    for (int f = 0; f < 20 && drum.yI > -150.0f; ++f) {
        const int c = Map::GetCollumn(drum.x), r = Map::GetRow(drum.y);
        float wx = 0.0f, wy = 0.0f;
        if (WindController::PositionHasWind(c, r)) WindController::GetWindSpeedSafe(c, r, wx, wy);
        const float x0 = drum.xI;
        engine_.Step(1.0f / 60);
        if (wx == 0.0f) continue;
        EXPECT_NEAR(drum.xI - x0, wx * 1.5f / 60.0f, 0.05f);
        ++checked;
    }
    EXPECT_GT(checked, 3) << "it flew through the storm's wind";
}
