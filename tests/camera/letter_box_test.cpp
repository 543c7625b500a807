// The letter box: bars tween in a straight line on the game clock and hide once
// they are out.
#include <gtest/gtest.h>

#include "camera_fixture.hpp"
#include "presentation/camera/letter_box_controller.hpp"

namespace {

// Gives orders through the controller's static calls, steps frames of a 60th of a second where
// time must pass, and reads the bars back through lb_, which the fixture does not own. SetUp loads
// the level before it adds the controller.
class LetterBox : public camera_test::CameraLevel {
  protected:
    LetterBoxController* lb_ = nullptr;
    void SetUp() override {
        Start(60, 20, CameraFollowMode::Normal, {400, 150, 0});
        lb_ = &LetterBoxController::AddToLevel(engine_);
        engine_.StepFrames(1);
    }
    bool BarsOn() const { return lb_->letterBoxCamera->activeSelf(); }
};

TEST_F(LetterBox, AShowWithoutTimeIsFullAtOnce) {
    EXPECT_FALSE(BarsOn());
    LetterBoxController::ShowLetterBox(1, 0);
    EXPECT_FLOAT_EQ(lb_->offset(), 32);
    EXPECT_FALSE(lb_->tweening);
    EXPECT_TRUE(BarsOn());
}

TEST_F(LetterBox, BarsTweenInAndAClearCountsAsShowingUntilTheyAreOut) {
    LetterBoxController::ShowLetterBox(1, 1);
    engine_.StepFrames(30);  // half a second
    // Half of the full 32; the slack of 1 is nearly two frames at 32 / 60 = 0.53 each.
    EXPECT_NEAR(lb_->offset(), 16, 1);
    engine_.StepFrames(40);
    EXPECT_FLOAT_EQ(lb_->offset(), 32);
    LetterBoxController::ClearLetterBox(0.5f);
    // The argument decides whether bars still on their way out count.
    EXPECT_FALSE(LetterBoxController::IsShowingLetterBox(false));
    EXPECT_TRUE(LetterBoxController::IsShowingLetterBox(true));
    engine_.StepFrames(40);
    EXPECT_FALSE(LetterBoxController::IsShowingLetterBox(true));
    EXPECT_FLOAT_EQ(lb_->offset(), 0);
    EXPECT_FALSE(BarsOn());
}

TEST_F(LetterBox, AShowDuringATweenStartsFromTheEarlierTarget) {
    LetterBoxController::ShowLetterBox(1, 1);
    engine_.StepFrames(10);
    LetterBoxController::ShowLetterBox(0.5f, 1);
    EXPECT_FLOAT_EQ(lb_->startLetterBoxAmount, 1);
    engine_.StepFrames(1);
    // From 32 towards 16, one frame takes off 16 / 60 = 0.27; from where the bars stood, about
    // 5.3, this would fail.
    EXPECT_GT(lb_->offset(), 30);  // jumped to the earlier target first
}

TEST_F(LetterBox, AClearOfHiddenBarsIsBackAtRestAfterAFrame) {
    LetterBoxController::ClearLetterBox(3);
    EXPECT_TRUE(lb_->tweening);
    // One frame ends it, though three seconds were asked for.
    engine_.StepFrames(1);
    EXPECT_FALSE(lb_->tweening);
    EXPECT_FALSE(BarsOn());
}

}  // namespace
