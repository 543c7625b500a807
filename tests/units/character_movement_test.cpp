#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "character_fixture.hpp"
#include "units/cutscene_state.hpp"

namespace {
using namespace units_test;

// A jump pressed shortly before landing and still held fires on touchdown.
TEST_F(CharacterTest, JumpPressedJustBeforeLandingFiresOnLanding) {
    FlatLevel(16, 12);
    auto early = MakeHero(engine_, 64.0f, 40.0f);
    auto tooEarly = MakeHero(engine_, 160.0f, 150.0f);
    Frames(1);
    // Falling from 32 above the ground takes about 15 frames; press 6 before.
    Frames(9);
    early.input->Set(Buttons(false, false, true));
    tooEarly.input->Set(Buttons(false, false, true));  // far more than 0.2 s before
    bool earlyJumped = false, tooEarlyJumped = false;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        earlyJumped = earlyJumped || (early.unit->yI > 200.0f);
        tooEarlyJumped = tooEarlyJumped || (tooEarly.unit->yI > 200.0f);
    }
    EXPECT_TRUE(earlyJumped);
    EXPECT_FALSE(tooEarlyJumped);
}

TEST_F(CharacterTest, RunReachesTopSpeedAndBothDirectionsAddNothing) {
    FlatLevel(64, 8);
    auto ch = MakeHero(engine_, 64.0f, kFloor);
    Frames(2);
    ch.input->Set(Buttons(false, true, false));
    Frames(1);
    EXPECT_GT(ch.unit->xI, 25.0f);  // a fresh press starts at 25 and accelerates
    EXPECT_EQ(ch.unit->actionState(), ActionState::Running);
    Frames(60);
    EXPECT_FLOAT_EQ(ch.unit->xI, 110.0f);
    EXPECT_FLOAT_EQ(ch.unit->speed, 110.0f);

    // Both held: no speed either way (the input step drops both for a hero).
    ch.input->Set(Buttons(true, true, false));
    Frames(1);
    EXPECT_EQ(ch.unit->actionState(), ActionState::Idle);
    // Released: ground friction stops the unit.
    ch.input->Set(Buttons(false, false, false));
    Frames(60);
    EXPECT_NEAR(ch.unit->xI, 0.0f, 0.5f);
}

TEST_F(CharacterTest, WallStopsTheBodyEdgeAtTheWall) {
    FlatLevel(32, 10);
    Fill(engine_, 10, 10, 1, 5);  // left face at x = 152
    auto ch = MakeHero(engine_, 100.0f, kFloor);
    ch.input->Set(Buttons(false, true, false));
    for (int i = 0; i < 90; ++i) {
        Frames(1);
    }
    EXPECT_FLOAT_EQ(ch.unit->x + 6.0f, 152.0f);
    EXPECT_FLOAT_EQ(ch.unit->xI, 0.0f);
    EXPECT_TRUE(ch.unit->constrainedRight);
    EXPECT_TRUE(ch.unit->canTouchRightWalls);
    EXPECT_FLOAT_EQ(ch.unit->y, kFloor);
}

TEST_F(CharacterTest, JumpIntoLowWallGrabsTheLedgeAndClimbsOnTop) {
    FlatLevel(32, 10);
    Fill(engine_, 10, 25, 1, 2);  // two blocks high: top at 40
    auto ch = MakeHero(engine_, 120.0f, kFloor);
    ch.input->Set(Buttons(false, true, false));
    Frames(40);
    ASSERT_FLOAT_EQ(ch.unit->x + 6.0f, 152.0f);
    ch.input->Set(Buttons(false, true, true));
    bool grabbed = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        grabbed = grabbed || ch.unit->ledgeGrapple;
    }
    EXPECT_TRUE(grabbed);
    EXPECT_FLOAT_EQ(ch.unit->y, 40.0f);
    EXPECT_EQ(ch.unit->actionState(), ActionState::Running);
    EXPECT_GT(ch.unit->x, 152.0f);
}

TEST_F(CharacterTest, HoldingDownPreventsTheLedgeGrab) {
    FlatLevel(32, 10);
    Fill(engine_, 10, 13, 1, 2);
    auto ch = MakeHero(engine_, 120.0f, kFloor);
    ch.input->Set(Buttons(false, true, false));
    Frames(40);
    ch.input->Set(Buttons(false, true, true, true));
    bool grabbed = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        grabbed = grabbed || ch.unit->ledgeGrapple;
    }
    EXPECT_FALSE(grabbed);
}

TEST_F(CharacterTest, RunnerDucksIntoAOneBlockGapAndStandsUpAfter) {
    FlatLevel(40, 10);
    Fill(engine_, 10, 14, 2, 4);  // a tunnel one block high over columns 10 to 14
    auto ch = MakeHero(engine_, 100.0f, kFloor);
    ch.input->Set(Buttons(false, true, false));
    bool duckedInside = true;
    int inside = 0;
    for (int i = 0; i < 240 && ch.unit->x < 260.0f; ++i) {
        Frames(1);
        if (ch.unit->x > 152.0f && ch.unit->x < 232.0f) {
            ++inside;
            duckedInside = duckedInside && ch.unit->IsDucking();
            EXPECT_FLOAT_EQ(ch.unit->y, kFloor);
        }
    }
    EXPECT_GT(inside, 10);
    EXPECT_TRUE(duckedInside);
    EXPECT_GT(ch.unit->x, 240.0f);  // through and out
    Frames(10);
    EXPECT_FALSE(ch.unit->IsDucking());
    EXPECT_FLOAT_EQ(ch.unit->headHeight, 18.0f);
}

TEST_F(CharacterTest, JumperClingsToAWallAndSlidesSlowly) {
    FlatLevel(32, 16);
    Fill(engine_, 10, 10, 1, 10);
    auto ch = MakeHero(engine_, 120.0f, kFloor);
    ch.input->Set(Buttons(false, true, false));
    Frames(30);
    ch.input->Queue(Buttons(false, true, true), 1);
    ch.input->Queue(Buttons(false, true, false), 1);  // a tap, then keep pressing in
    bool clung = false;
    float slowest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (ch.unit->WallDrag()) {
            clung = true;
            slowest = std::min(slowest, ch.unit->yI);
        }
    }
    EXPECT_TRUE(clung);
    EXPECT_GE(slowest, -40.0f);
    EXPECT_FLOAT_EQ(ch.unit->y, kFloor);  // slid down to the ground
}

TEST_F(CharacterTest, DeadBodyFallsAndSlidesToAStop) {
    FlatLevel(32, 8);
    auto ch = MakeHero(engine_, 100.0f, 60.0f);
    Frames(1);
    ch.unit->health = 0;
    ch.unit->SetActionState(ActionState::Dead);
    ch.unit->xI = 100.0f;
    Frames(60);
    EXPECT_FLOAT_EQ(ch.unit->y, kFloor);
    EXPECT_NEAR(ch.unit->xI, 0.0f, 1.0f);
    EXPECT_EQ(ch.unit->actionState(), ActionState::Dead);
}

TEST_F(CharacterTest, ScreenEdgeStopsAHeroInsideThePicture) {
    FlatLevel(40, 8);
    auto ch = MakeHero(engine_, 100.0f, kFloor);
    ch.unit->screenMaxX = 200.0f;
    ch.input->Set(Buttons(false, true, false));
    for (int i = 0; i < 120; ++i) {
        ch.unit->screenMaxX = 200.0f;
        Frames(1);
    }
    EXPECT_GE(ch.unit->x, 192.0f);
    EXPECT_LE(ch.unit->x, 194.0f);
}

TEST_F(CharacterTest, FallingOutOfTheLevelRemovesTheUnit) {
    MakeLevel(16, 8);
    Fill(engine_, 0, 3, 0, 0);  // a hole from column 4 on
    auto ch = MakeHero(engine_, 100.0f, 60.0f);
    engine::Ref<TestMarvadiAnim> ref = ch.unit;
    Frames(1);
    EXPECT_EQ(Map::State().units.Count(), 1u);
    Frames(120);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Map::State().units.Count(), 0u);
}

TEST_F(CharacterTest, StartGraceRunsOutWithoutACutsceneAndHoldsDuringOne) {
    FlatLevel(16, 8);
    auto a = MakeHero(engine_, 64.0f, kFloor);
    Frames(1);
    EXPECT_TRUE(a.unit->invulnerable());
    CutsceneState::SetInCutscene(true);
    Frames(150);
    EXPECT_TRUE(a.unit->invulnerable());
    CutsceneState::SetInCutscene(false);
    Frames(125);
    EXPECT_FALSE(a.unit->invulnerable());
}

TEST_F(CharacterTest, FrameTimeIsClampedForLongFrames) {
    FlatLevel(16, 8);
    auto ch = MakeHero(engine_, 64.0f, kFloor);
    Frames(1);
    engine_.Step(0.5f);
    EXPECT_FLOAT_EQ(ch.unit->t, TestMarvadiAnim::kMaxFrameTime);
}

// Taking off from a moving parent in a frame of no time carries nothing (and
// never a speed divided by zero).
TEST_F(CharacterTest, AJumpInAFrameOfNoTimeCarriesNoParentSpeed) {
    FlatLevel(16, 8);
    auto ch = MakeHero(engine_, 64.0f, kFloor);
    Frames(1);
    ch.unit->t = 0.0f;
    ch.unit->parentedDiff = {3.0f, 2.0f, 0.0f};
    ch.unit->xIBlast = 0.0f;
    ch.unit->Jump(false);
    EXPECT_EQ(ch.unit->xIBlast, 0.0f);
    EXPECT_TRUE(std::isfinite(ch.unit->yI));
    EXPECT_EQ(ch.unit->yI, ch.unit->jumpForce());
}

// The grace jump just after landing counts game time, never the machine's
// clock: twelve frames step 0.2 s of the game in far less of the clock, and a
// jump then is no grace jump, however fast the frames ran.
TEST_F(CharacterTest, TheGraceJumpAfterLandingCountsGameTime) {
    FlatLevel(16, 8);
    auto ch = MakeHero(engine_, 64.0f, kFloor);
    Frames(2);
    ch.unit->Land();
    ch.unit->Jump(false);
    EXPECT_TRUE(ch.unit->graceJumping);  // at once: within 0.1 s of the landing

    ch.unit->Land();
    Frames(12);
    ch.unit->Jump(false);
    EXPECT_FALSE(ch.unit->graceJumping);
}

}  // namespace
