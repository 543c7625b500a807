// The feel of the controller in numbers: the jump, the run, the wall rebound and
// the rules that stop a unit, each checked against the values the game is tuned
// to (gravity 1100, take-off 260 held for at most 0.123 s, run 110 reached from
// 25 at 2 x 110 per second plus 2.6 x 110 below 50, ground friction 25, a 40 %
// rebound, walls felt within 4, clinging at most 100 up and 6 above the ground).
// Frames are 1/60 s.

#include <gtest/gtest.h>

#include <algorithm>

#include "character_fixture.hpp"

namespace {
using namespace units_test;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGravity = 1100.0f, kTakeOff = 260.0f, kHoldTime = 0.123f;

// The rise of a jump frame by frame as the game steps it: the take-off speed is
// renewed while the button is held and hold time is left, and gravity acts
// before each step of the position.
float Rise(bool held) {
    float yI = kTakeOff, y = 0.0f, peak = 0.0f, jumpTime = kHoldTime;
    for (int frame = 0; frame < 200; ++frame) {
        if (frame > 0 && held && jumpTime > 0.0f) yI = kTakeOff;
        if (jumpTime > 0.0f) jumpTime = (held || frame == 0) ? jumpTime - kFrame : 0.0f;
        yI -= kGravity * kFrame;
        y += yI * kFrame;
        peak = std::max(peak, y);
    }
    return peak;
}

TEST_F(CharacterTest, TappedAndHeldJumpsRiseAsTuned) {
    // In the continuous limit a tap lifts the feet 260^2 / 2200 (about 31) and
    // holding the button adds about 260 x 0.123 (about 30, less the gravity of
    // the frames it is held); frame by frame both come out a little lower.
    ASSERT_NEAR(Rise(false), 31.0f, 3.0f);
    ASSERT_NEAR(Rise(true) - Rise(false), 30.0f, 4.0f);

    FlatLevel(16, 12);
    auto tap = MakeHero(engine_, 64.0f, kFloor);
    auto hold = MakeHero(engine_, 160.0f, kFloor);
    Frames(3);
    ASSERT_FLOAT_EQ(tap.unit->y, kFloor);
    tap.input->Queue(Buttons(false, false, true), 1);
    tap.input->Queue(Buttons(false, false, false), 1);
    hold.input->Set(Buttons(false, false, true));
    float tapPeak = kFloor, holdPeak = kFloor;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        tapPeak = std::max(tapPeak, tap.unit->y);
        holdPeak = std::max(holdPeak, hold.unit->y);
    }
    EXPECT_NEAR(tapPeak - kFloor, Rise(false), 0.01f);
    EXPECT_NEAR(holdPeak - kFloor, Rise(true), 0.01f);
    EXPECT_FLOAT_EQ(tap.unit->y, kFloor);  // both are back on the ground
    EXPECT_EQ(tap.unit->actionState(), ActionState::Idle);
}

TEST_F(CharacterTest, RunStartsAt25AndAcceleratesTo110) {
    FlatLevel(64, 8);
    auto ch = MakeHero(engine_, 64.0f, kFloor);
    Frames(2);
    ch.input->Set(Buttons(false, true, false));
    // A fresh press sets 25, then the frame adds 2 x 110 and, below 50, 2.6 x 110
    // per second.
    const float slow = (2.0f + 2.6f) * 110.0f * kFrame, fast = 2.0f * 110.0f * kFrame;
    const float expected[] = {25.0f + slow, 25.0f + 2 * slow, 25.0f + 3 * slow,
                              25.0f + 3 * slow + fast};
    for (float xI : expected) {
        Frames(1);
        EXPECT_NEAR(ch.unit->xI, xI, 0.001f);
    }
    EXPECT_EQ(ch.unit->actionState(), ActionState::Running);
    Frames(60);
    EXPECT_FLOAT_EQ(ch.unit->xI, 110.0f);
    // Let go: on the ground the speed falls by 25 per second of its value.
    ch.input->Set(Buttons(false, false, false));
    Frames(1);
    EXPECT_NEAR(ch.unit->xI, 110.0f * (1.0f - 25.0f * kFrame), 0.001f);
    EXPECT_EQ(ch.unit->actionState(), ActionState::Idle);
}

// A blast into a wall: the blast decays by 4 per second of its value in the wall
// pass, then rebounds at 40 % away from the wall, or stops when the wall's
// direction is held; the body's edge rests on the wall.
TEST_F(CharacterTest, BlastIntoAWallReboundsAtFortyPercent) {
    for (bool holdTowardsWall : {false, true}) {
        SCOPED_TRACE(holdTowardsWall);
        FlatLevel(32, 10);
        Fill(engine_, 10, 10, 1, 5);  // its left face at x = 152
        auto ch = MakeHero(engine_, 143.0f, kFloor);
        Frames(2);
        ch.unit->xIBlast = 200.0f;
        if (holdTowardsWall) ch.input->Set(Buttons(false, true, false));
        Frames(1);
        EXPECT_FLOAT_EQ(ch.unit->x + 6.0f, 152.0f);
        EXPECT_FLOAT_EQ(ch.unit->xI, 0.0f);
        EXPECT_NEAR(ch.unit->xIBlast, holdTowardsWall ? 0.0f : -0.4f * 200.0f * (1 - 4 * kFrame),
                    0.001f);
        EXPECT_TRUE(ch.unit->constrainedRight);
    }
}

TEST_F(CharacterTest, WallsAreFeltWithinFourUnits) {
    struct Case {
        float gap;
        bool touches;
    } cases[] = {{3.5f, true}, {4.5f, false}, {0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        FlatLevel(32, 10);
        Fill(engine_, 10, 10, 1, 5);
        Fill(engine_, 4, 4, 1, 5);  // right face at x = 72
        auto right = MakeHero(engine_, 152.0f - 6.0f - c.gap, kFloor);
        auto left = MakeHero(engine_, 72.0f + 6.0f + c.gap, kFloor);
        Frames(2);
        EXPECT_EQ(right.unit->canTouchRightWalls, c.touches);
        EXPECT_EQ(left.unit->canTouchLeftWalls, c.touches);
        EXPECT_FALSE(right.unit->constrainedRight);  // standing still: no stop
    }
}

// A jumping unit pressing into a wall clings when it rises at most 100 per
// second and its feet are more than 6 above the ground.
TEST_F(CharacterTest, ClingNeedsASlowRiseAndTheFeetOffTheGround) {
    struct Case {
        float yI, above;
        bool clings;
    } cases[] = {{100.0f, 40.0f, true},
                 {101.0f, 40.0f, false},
                 {0.0f, 40.0f, true},
                 {0.0f, 5.0f, false},
                 {0.0f, 7.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yI << " " << c.above);
        FlatLevel(32, 12);
        Fill(engine_, 10, 10, 1, 8);
        auto ch = MakeHero(engine_, 146.0f, kFloor);
        Frames(2);
        ch.input->Set(Buttons(false, true, false));
        ch.unit->SetActionState(ActionState::Jumping);
        ch.unit->y = kFloor + c.above;
        ch.unit->yI = c.yI + kGravity * kFrame;  // gravity acts before the wall pass
        ch.unit->SetPosition();
        Frames(1);
        EXPECT_EQ(ch.unit->WallDrag(), c.clings);
    }
}

// A hero standing with no direction held does not slide over an edge.
TEST_F(CharacterTest, HeroWithNothingHeldStopsAtAnEdge) {
    MakeLevel(16, 8);
    Fill(engine_, 0, 5, 0, 0);  // the ground ends at x = 88
    auto ch = MakeHero(engine_, 85.0f, kFloor);
    Frames(2);
    ch.unit->xI = 60.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(ch.unit->xI, 0.0f);
    EXPECT_FLOAT_EQ(ch.unit->y, kFloor);
}

}  // namespace
