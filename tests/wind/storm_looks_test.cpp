// How a storm looks and sounds: blowing-sand tiles on the wind cells that show
// them, sand drifting over the view, and the wind's loop swelling and fading.

#include "effects/wind/wind_looks.hpp"
#include "storm_fixture.hpp"

using wind_test::FlatRows;
using wind_test::StormFixture;

TEST_F(StormFixture, ARagingStormShowsBlowingSandAndHowls) {
    Sandstorm& s = LoadStorm(FlatRows(40));
    WindLooks* looks = engine_.FindObjectOfType<WindLooks>();
    ASSERT_NE(looks, nullptr) << "every level has the wind's looks";
    EXPECT_EQ(looks->ShownTiles(), 0);
    EXPECT_EQ(looks->WindVolume(), 0.0f);
    s.SetWindForce(300);
    s.StartStorm(0.0f, -1);
    Run(1.0f);
    int shown = 0;
    for (WindObject* w : WindController::WindList()) shown += w->tileShown && !w->hideSandstorm;
    EXPECT_GT(shown, 0);
    EXPECT_EQ(looks->ShownTiles(), shown);
    EXPECT_EQ(looks->DriftingGrains(), 48);
    // The loop swells by 0.06 a second to 0.156.
    EXPECT_NEAR(looks->WindVolume(), 0.06f, 0.005f);
    Run(2.0f);
    EXPECT_FLOAT_EQ(looks->WindVolume(), 0.156f);
    EXPECT_FALSE(looks->BandShown());
    s.StartDeadlySandstorm();
    Run(0.1f);
    EXPECT_TRUE(looks->BandShown()) << "the deadly band's wall of sand";
    // Stopped: no sand, and the loop fades by 0.15 a second.
    s.StopStorm();
    Run(0.5f);
    EXPECT_EQ(looks->ShownTiles(), 0);
    EXPECT_EQ(looks->DriftingGrains(), 0);
    EXPECT_NEAR(looks->WindVolume(), 0.156f - 0.075f, 0.005f);
    Run(1.0f);
    EXPECT_EQ(looks->WindVolume(), 0.0f);
}
