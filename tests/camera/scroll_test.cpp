// The camera's own scroll: its speed ramps up and reacts to deaths, it waits for
// the start countdown, and a checkpoint turns it to another direction from the
// place where it turned.
#include <gtest/gtest.h>

#include "camera_fixture.hpp"

namespace {
using camera_test::kStep;

class Scroll : public camera_test::CameraLevel {
  protected:
    void StartRun(CameraFollowMode mode, int cols = 200, int rows = 30) {
        Start(cols, rows, mode, {300, 150, 0});
        Cam().moveSpeed = 32;
        Cam().moveDelay = 0;
        Cam().moveExtraSpeed = 0;
        HeroController::SetCountdownFinished(true);
    }
};

TEST_F(Scroll, TheExtraSpeedRampsToTwoThirdsOfTheBase) {
    StartRun(CameraFollowMode::ForcedHorizontal);
    EXPECT_FLOAT_EQ(Cam().ScrollSpeed(), 32);
    engine_.StepFrames(90);  // 1.5 s: past the 1.32 s the ramp takes
    EXPECT_NEAR(Cam().ScrollSpeed(), 1.66f * 32, 1e-3);
    const float x = At().x;
    engine_.StepFrames(60);
    EXPECT_NEAR(At().x - x, 1.66f * 32, 0.5);
}

TEST_F(Scroll, ADeathSpeedsTheRunUpAndTheBoostFallsAway) {
    StartRun(CameraFollowMode::ForcedHorizontal);
    engine_.StepFrames(90);
    SortOfFollow::SpeedUp();
    EXPECT_FLOAT_EQ(Cam().moveExtraSpeed, 0.35f * 32);
    EXPECT_FLOAT_EQ(Cam().moveSpeed, 32 * 1.2f);
    EXPECT_FLOAT_EQ(Cam().moveSpeedBoostM, 1.2f);
    engine_.StepFrames(60);
    EXPECT_NEAR(Cam().moveSpeedBoostM, 1.2f - 0.5f * 60 * kStep, 1e-3);
}

TEST_F(Scroll, TheDelayWaitsForTheCountdown) {
    StartRun(CameraFollowMode::ForcedVertical);
    HeroController::SetCountdownFinished(false);
    Cam().moveDelay = 1;
    engine_.StepFrames(200);
    EXPECT_FLOAT_EQ(Cam().moveDelay, 1);
    EXPECT_FLOAT_EQ(Cam().moveOffset, 0);
    HeroController::SetCountdownFinished(true);
    engine_.StepFrames(10);
    EXPECT_NEAR(Cam().moveDelay, 1 - 10 * kStep, 1e-4);
}

// The level's camera carries four arrows; the one of the scroll's direction
// shows, held near the middle of its edge of the screen, while the HUDs show.
TEST_F(Scroll, TheArrowOfTheScrollShowsAtItsEdgeOfTheScreen) {
    StartRun(CameraFollowMode::ForcedHorizontal);
    HeroCameraFraming::S().mustShowHUDS = true;
    engine_.StepFrames(3);
    ASSERT_TRUE(Cam().arrowRight && Cam().arrowUp && Cam().arrowLeft && Cam().arrowDown);
    EXPECT_TRUE(Cam().arrowRight->activeSelf());
    for (auto* hidden : {Cam().arrowUp.get(), Cam().arrowLeft.get(), Cam().arrowDown.get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    // 93 % of the way across and half way up the view.
    const engine::Vector3 at = Cam().arrowRight->transform().position();
    EXPECT_NEAR(at.x, At().x + camera_test::kHalfWidth * 0.86f, 0.6f);
    EXPECT_NEAR(at.y, At().y, 0.6f);
    HeroCameraFraming::S().mustShowHUDS = false;
    engine_.StepFrames(1);
    EXPECT_FALSE(Cam().arrowRight->activeSelf()) << "no arrows while the HUDs are hidden";
}

TEST_F(Scroll, ATurningRunGoesOnFromTheColumnWhereItTurned) {
    StartRun(CameraFollowMode::ForcedHorizontal);
    ExplosionRunCheckPoint turn;
    turn.position = {700, At().y, 0};
    turn.cameraFollowMode = CameraFollowMode::ForcedVertical;
    turn.speedM = 1;
    SortOfFollow::RegisterExplosionRunCheckPoint(&turn);
    while (SortOfFollow::GetFollowMode() == CameraFollowMode::ForcedHorizontal)
        engine_.StepFrames(1);
    EXPECT_TRUE(turn.explosionRunDirecitonUsed);
    // A turn away from the horizontal waits a quarter second (less this frame).
    EXPECT_NEAR(Cam().moveDelay, 0.25f - kStep, 1e-4);
    const float column = At().x;
    EXPECT_GT(column, 600);
    engine_.StepFrames(240);
    // Climbing now, in the same column, not back at the map's left end.
    EXPECT_NEAR(At().x, column, 1);
    EXPECT_GT(Cam().moveOffset, 0);
}

TEST_F(Scroll, ACheckpointOfTheCurrentVerticalModeChangesNothing) {
    StartRun(CameraFollowMode::ForcedVertical);
    ExplosionRunCheckPoint same;
    same.position = {At().x, At().y - 20, 0};
    same.cameraFollowMode = CameraFollowMode::ForcedVertical;
    SortOfFollow::RegisterExplosionRunCheckPoint(&same);
    engine_.StepFrames(30);
    EXPECT_FALSE(same.explosionRunDirecitonUsed);
    EXPECT_EQ(SortOfFollow::GetFollowMode(), CameraFollowMode::ForcedVertical);
}

TEST_F(Scroll, TheRaceLeadRunsATenthOfAScreenAhead) {
    StartRun(CameraFollowMode::Normal);
    EXPECT_NEAR(SortOfFollow::GetRaceOffset().x, 0.1f * 454, 1e-3);
    SortOfFollow::SetFollowMode(CameraFollowMode::ForcedDescent);
    EXPECT_NEAR(SortOfFollow::GetRaceOffset().y, -0.1f * 2 * camera_test::kHalfHeight, 1e-3);
}

}  // namespace
