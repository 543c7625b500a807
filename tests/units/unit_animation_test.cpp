// Which sheet cell a character shows, by state, flags and frame, with 32 by 32
// cells: cell (c, k) is the lower-left pixel (32c, 32k), rows counted from 1 at
// the top.

#include <gtest/gtest.h>

#include <functional>

#include "character_fixture.hpp"
#include "engine/render/sprite_sm.hpp"

namespace {

using units_test::CharacterTest;
using G = GestureElement::Gestures;

class UnitAnimation : public CharacterTest {
  protected:
    // Neither pointer owns anything: the components belong to objects made in engine_, and each
    // SetUp points both at a new pair.
    TestMarvadiAnim* unit_ = nullptr;
    engine::SpriteSM* sprite_ = nullptr;

    // May run several times within one test. It builds a new level and a new unit, leaving the
    // earlier unit in the engine but no longer reachable through unit_.
    void SetUp() override {
        units_test::MakeLevel(10, 10);
        auto& go = engine_.CreateObject("unit");
        unit_ = &go.AddComponent<TestMarvadiAnim>();
        auto& art = go.CreateChild("Sprite");
        sprite_ = &art.AddComponent<engine::SpriteSM>();
        sprite_->Setup(32, 32, {0, 32}, {32, 32});
        unit_->UseGeneratedSheetLayout();
        unit_->health = 3;
    }
    // The tests judge the picture by this pixel alone. None of them steps the engine, so the cell
    // changes only through the calls they make themselves.
    engine::Vector2 Shown() const { return sprite_->lowerLeftPixel(); }
    // A cell is named by its lower edge and y grows down the sheet, so the top row is k = 1 and
    // Cell(3, 2) is pixel (96, 64).
    static engine::Vector2 Cell(int c, int k) { return {32.0f * c, 32.0f * k}; }
};

TEST_F(UnitAnimation, EachStateShowsItsCell) {
    struct Case {
        const char* what;
        std::function<void(TestMarvadiAnim&)> set;
        engine::Vector2 cell;
    };
    // Builds the setter for cases that need nothing but an action state. It captures s by value
    // because the setter outlives this call.
    auto state = [](ActionState s) { return [s](TestMarvadiAnim& u) { u.SetActionState(s); }; };
    const Case cases[] = {
        {"standing", state(ActionState::Idle), Cell(0, 1)},
        {"ducking",
         [](TestMarvadiAnim& u) {
             u.SetActionState(ActionState::Idle);
             u.ducking = true;
         },
         Cell(6, 1)},
        {"running, frame 3",
         [](TestMarvadiAnim& u) {
             u.SetActionState(ActionState::Running);
             u.SetFrame(3);
         },
         Cell(3, 2)},
        {"dashing, frame 11",
         [](TestMarvadiAnim& u) {
             // Dashing has its own row, and the column does not simply follow the frame: frame 11
             // shows column 3, which is 11 - 8.
             u.SetActionState(ActionState::Running);
             u.dashing = true;
             u.SetFrame(11);
         },
         Cell(3, 4)},
        {"ducking run, frame 2",
         [](TestMarvadiAnim& u) {
             // The crouched run shares row 2 with the upright one but sits further right: frame 2
             // shows column 10, which is 8 + 2.
             u.SetActionState(ActionState::Running);
             u.ducking = true;
             u.SetFrame(2);
         },
         Cell(10, 2)},
        {"rising fast, frame 4",
         [](TestMarvadiAnim& u) {
             u.SetActionState(ActionState::Jumping);
             u.yI = 25.0f;
             u.xI = 60.0f;
             u.SetFrame(4);
         },
         Cell(1, 3)},
        {"falling slowly across, frame 2",
         [](TestMarvadiAnim& u) {
             u.SetActionState(ActionState::Jumping);
             u.yI = -60.0f;
             u.SetFrame(2);
         },
         Cell(11, 3)},
        {"climbing a ladder while throwing shows the throw",
         [](TestMarvadiAnim& u) {
             u.SetActionState(ActionState::ClimbingLadder);
             u.throwingHeldObject = true;
             u.SetFrame(2);
         },
         Cell(19, 5)},
        {"a chimney flip with no frames left ends",
         [](TestMarvadiAnim& u) {
             u.SetActionState(ActionState::Jumping);
             u.chimneyFlip = true;
             u.chimneyFlipFrames = 0;
         },
         Cell(22, 7)},
        {"jumping in quicksand and moving runs",
         [](TestMarvadiAnim& u) {
             // Quicksand overrides the jump row. The same action state shows a running cell while
             // xI is 5 and the standing cell in the next case, which leaves xI as a new unit has
             // it.
             u.SetActionState(ActionState::Jumping);
             u.isInQuicksand = true;
             u.xI = 5.0f;
             u.SetFrame(1);
         },
         Cell(1, 2)},
        {"jumping in quicksand and still stands",
         [](TestMarvadiAnim& u) {
             u.SetActionState(ActionState::Jumping);
             u.isInQuicksand = true;
         },
         Cell(0, 1)},
        {"dead on the ground", state(ActionState::Dead), Cell(5, 1)},
        {"dead in the air",
         [](TestMarvadiAnim& u) {
             // The body is 40 - 8 = 32 above the ground, which selects column 4 instead of the 5
             // of the case before.
             u.SetActionState(ActionState::Dead);
             u.y = 40.0f;
             u.groundHeight = 8.0f;
         },
         Cell(4, 1)},
        {"frozen, frame 4",
         [](TestMarvadiAnim& u) {
             u.frozenTime = 1.0f;
             u.SetFrame(4);
         },
         Cell(1, 11)},
        {"a salute at frame 9 holds its last cell",
         [](TestMarvadiAnim& u) {
             // In cells, (128, 288) is column 4 of row 9, so at frame 9 the column has stopped
             // following the frame.
             u.SetActionState(ActionState::Idle);
             u.currentGesture = G::Salute;
             u.blockMovementForGesture = true;
             u.SetFrame(9);
         },
         {128.0f, 288.0f}},
        {"a high five gesture has no cell of its own: the idle, never column -1",
         [](TestMarvadiAnim& u) {
             u.SetActionState(ActionState::Idle);
             u.currentGesture = G::HighFive;
             u.blockMovementForGesture = true;
         },
         Cell(0, 1)},
    };
    for (const Case& c : cases) {
        // Each case starts from a new unit. Otherwise flags such as ducking, chimneyFlip or
        // frozenTime would carry over and decide the cell of later cases.
        SetUp();
        c.set(*unit_);
        unit_->ForceChangeFrame();
        EXPECT_EQ(Shown(), c.cell) << c.what;
    }
}

TEST_F(UnitAnimation, ALedgeGrabOutOfReachShowsTheJump) {
    unit_->ledgeGrapple = true;
    unit_->ledgeOffsetY = 20.0f;  // 13 - 20 is below the grab's first cell
    unit_->yI = 30.0f;
    unit_->SetFrame(1);
    // Called directly, so the ledge code alone picks the cell. An offset of 20 gives 13 - 20 = -7,
    // no valid grab cell, and the jump row is used instead.
    unit_->AnimateLedgeGrapple();
    EXPECT_EQ(Shown(), Cell(7, 3));
    // 13 - 3.5 = 9.5, cut down to index 9. The grab cells start at column 12, so the expected
    // column is 12 + 9 = 21.
    unit_->ledgeOffsetY = 3.5f;  // the tenth grab cell
    unit_->AnimateLedgeGrapple();
    EXPECT_EQ(Shown(), Cell(21, 3));
}

TEST_F(UnitAnimation, TheVictoryPoseLeavesThePictureAsItWas) {
    unit_->SetActionState(ActionState::Running);
    unit_->SetFrame(5);
    unit_->ForceChangeFrame();
    unit_->SetActionState(ActionState::Victory);
    // The frame differs from the 5 drawn before, so a redraw as a run would show Cell(1, 2) and
    // fail the check.
    unit_->SetFrame(1);
    unit_->ForceChangeFrame();
    EXPECT_EQ(Shown(), Cell(5, 2));
}

TEST_F(UnitAnimation, AWaveLoopsAndASaluteEndsOnlyOnceReleased) {
    unit_->SetActionState(ActionState::Idle);
    unit_->SetGestureAnimation(G::Wave);
    EXPECT_TRUE(unit_->blockMovementForGesture);
    // The loop rewinds the unit's own frame counter, not just the cell shown: 12 becomes 8 on the
    // redraw.
    unit_->SetFrame(12);
    unit_->ForceChangeFrame();
    EXPECT_EQ(unit_->frame(), 8);
    EXPECT_TRUE(unit_->IsGesturing());

    unit_->SetGestureAnimation(G::Salute);
    // Frame 36 is late enough to end the salute, as the last step shows, so here only the movement
    // block keeps it going.
    unit_->SetFrame(36);
    unit_->ForceChangeFrame();
    EXPECT_EQ(unit_->currentGesture, G::Salute) << "still held by the movement block";
    unit_->blockMovementForGesture = false;
    unit_->SetFrame(35);
    unit_->ForceChangeFrame();
    EXPECT_EQ(unit_->currentGesture, G::Salute) << "35 - 30 is not past 5 frames";
    // 36 - 30 = 6 is past 5, and the block is gone: both conditions have to hold before the
    // gesture ends.
    unit_->SetFrame(36);
    unit_->ForceChangeFrame();
    EXPECT_FALSE(unit_->IsGesturing());
}

TEST_F(UnitAnimation, TheSameGestureRestartsOnlyWhenLongOver) {
    unit_->SetGestureAnimation(G::Point);
    unit_->SetFrame(10);
    // Cleared so that the last check proves a later call set the block again.
    unit_->blockMovementForGesture = false;
    unit_->SetGestureAnimation(G::Point);
    EXPECT_EQ(unit_->frame(), 10);
    // The limit for a restart lies between the two frames tried: at 10 the repeated call keeps the
    // counter, at 20 it sets it back to 0.
    unit_->SetFrame(20);
    unit_->SetGestureAnimation(G::Point);
    EXPECT_EQ(unit_->frame(), 0);
    EXPECT_TRUE(unit_->blockMovementForGesture);
}

TEST_F(UnitAnimation, TheSheetsCellSizeComesFromTheSprite) {
    sprite_->SetPixelDimensions(16, 24);
    // Cleared so that the unit measures its sprite afresh and works with 16 by 24 cells: column 2
    // of row 2 is then (2 * 16, 2 * 24) = (32, 48).
    unit_->spriteFound = false;
    unit_->SetActionState(ActionState::Running);
    unit_->SetFrame(2);
    unit_->ForceChangeFrame();
    EXPECT_EQ(Shown(), (engine::Vector2{32.0f, 48.0f}));
    // Gesture cells stay 32 wide whatever the cell size.
    unit_->SetActionState(ActionState::Idle);
    // Frame 3 must land at x = 3 * 32 = 96; with the sprite's own width it would be 48.
    unit_->SetGestureAnimation(G::Flex);
    unit_->SetFrame(3);
    unit_->ForceChangeFrame();
    EXPECT_EQ(Shown(), (engine::Vector2{96.0f, 384.0f}));
}

}  // namespace
