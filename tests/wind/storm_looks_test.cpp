// How a storm looks and sounds: blowing-sand tiles on the wind cells that show
// them, sand drifting over the view, the wind's loop swelling and fading, and the
// streaks every wind cell shares stepping through their frames, the sand backdrop
// fading in and out, and the deadly band's wall.

#include "effects/wind/wind_looks.hpp"
#include "engine/render/material.hpp"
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

// The streaks of every wind cell share one material whose texture offset steps
// through the eight frames of the streak sheet, one each 0.0333 s, only while
// some wind runs.
TEST_F(StormFixture, TheWindsStreaksStepThroughEightFramesThirtyTimesASecondWhileWindRuns) {
    Sandstorm& s = LoadStorm(FlatRows(40));
    WindLooks* looks = engine_.FindObjectOfType<WindLooks>();
    ASSERT_NE(looks, nullptr);
    Run(0.5f);
    EXPECT_EQ(looks->StreakFrame(), 0) << "no wind, no streaks moving";
    s.SetWindForce(300);
    s.StartStorm(0.0f, -1);
    while (WindController::WindList().empty()) engine_.Step(1.0f / 60);
    // Two seconds at 60 frames a second: 60.06 streak frames (60 or 61 changes,
    // by where the first frame began), each one on from the last and round to 0
    // after 7.
    int changes = 0, last = looks->StreakFrame();
    for (int f = 0; f < 120; ++f) {
        engine_.Step(1.0f / 60);
        const int now = looks->StreakFrame();
        ASSERT_GE(now, 0);
        ASSERT_LT(now, 8);
        if (now != last) {
            EXPECT_EQ(now, (last + 1) % 8);
            ++changes;
        }
        last = now;
    }
    EXPECT_NEAR(changes, 60.5, 0.5);
    s.StopStorm();
    while (!WindController::WindList().empty()) engine_.Step(1.0f / 60);
    const int held = looks->StreakFrame();
    Run(0.5f);
    EXPECT_EQ(looks->StreakFrame(), held) << "with the wind gone the streaks stand still";
}

// The see-through sand backdrop: hidden until the storm's winds start, it fades
// in over 3 s to half opacity and stays there; when the storm stops it fades
// out over 3 s from full and is hidden. As a storm starts its texture offsets
// (and the drifting sand's) take the storm's direction in the sign of x: positive
// for a storm toward lower x, negative toward higher x; y is kept.
TEST_F(StormFixture, TheSandBackdropFadesInOverThreeSecondsToHalfAndOutWhenTheStormStops) {
    Sandstorm& s = LoadStorm(FlatRows(40));
    WindLooks* looks = engine_.FindObjectOfType<WindLooks>();
    ASSERT_NE(looks, nullptr);
    engine::Material* back = looks->BackdropMaterial();
    engine::Material* fore = looks->ForegroundMaterial();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(fore, nullptr);
    EXPECT_FALSE(looks->BackdropShown());
    const auto opacity = [&] { return back->GetFloat("_Opacity"); };
    s.SetWindForce(300);
    s.StartStorm(2.0f, 1);
    Run(1.0f);
    EXPECT_FALSE(looks->BackdropShown()) << "waiting out the delay: no backdrop yet";
    EXPECT_EQ(opacity(), 0.0f);
    for (const char* name : {"_MainTex", "_DistortTex"})
        EXPECT_LT(back->GetTextureOffset(name).x, 0.0f) << name << ": toward higher x";
    for (const char* name : {"_SandTex", "_DistortTex"})
        EXPECT_LT(fore->GetTextureOffset(name).x, 0.0f) << name << ": toward higher x";
    const float y = back->GetTextureOffset("_DistortTex").y;
    Run(1.0f + 1.5f);  // the delay's end, then half the fade
    EXPECT_TRUE(looks->BackdropShown());
    EXPECT_NEAR(opacity(), 0.25f, 0.01f);
    Run(2.0f);
    EXPECT_FLOAT_EQ(opacity(), 0.5f) << "full opacity is half";
    Run(2.0f);
    EXPECT_FLOAT_EQ(opacity(), 0.5f) << "and it stays";
    s.StopStorm();
    Run(1.5f);
    EXPECT_TRUE(looks->BackdropShown());
    EXPECT_NEAR(opacity(), 0.25f, 0.01f);
    Run(1.6f);
    EXPECT_FALSE(looks->BackdropShown()) << "faded out and hidden";
    EXPECT_EQ(opacity(), 0.0f);
    // A storm toward lower x turns the offsets' x positive, the same size.
    const float x = back->GetTextureOffset("_MainTex").x;
    s.StartStorm(0.0f, -1);
    Run(0.1f);
    EXPECT_FLOAT_EQ(back->GetTextureOffset("_MainTex").x, -x);
    EXPECT_GT(back->GetTextureOffset("_DistortTex").x, 0.0f);
    EXPECT_FLOAT_EQ(back->GetTextureOffset("_DistortTex").y, y);
    for (const char* name : {"_SandTex", "_DistortTex"})
        EXPECT_GT(fore->GetTextureOffset(name).x, 0.0f) << name << ": toward lower x";
}

// The deadly band's wall reaches 20 units beyond the band's 300 behind its
// front, and its foot (where its dust rises) follows the lowest ground of the
// column it stands in: over ground two rows deep, the bottom of the third row.
TEST_F(StormFixture, TheDeadlyWallReachesBeyondTheBandAndStandsOnTheLowestGround) {
    Sandstorm& s = LoadStorm(FlatRows(40));
    WindLooks* looks = engine_.FindObjectOfType<WindLooks>();
    ASSERT_NE(looks, nullptr);
    s.SetWindForce(300);
    s.StartStorm(0.0f, -1);
    Run(0.5f);
    s.StartDeadlySandstorm();
    while (s.deadlySandstormStart > 500.0f) engine_.Step(1.0f / 60);
    engine_.Step(1.0f / 60);
    ASSERT_TRUE(looks->BandShown());
    EXPECT_NEAR(looks->BandLeft(), s.deadlySandstormStart, 3.0f);
    EXPECT_FLOAT_EQ(looks->BandRight() - looks->BandLeft(), 320.0f);
    EXPECT_FLOAT_EQ(looks->BandGroundY(), 24.0f);
}
