// The following camera: it jumps to its first target, then eases towards it,
// keeps to the level's edges by mode, drives the map's active cells, answers
// visibility and hands back from scripted control through a timed blend.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "camera_fixture.hpp"
#include "map/map.hpp"
#include "net/vantor_stream.hpp"
#include "players/player_slots.hpp"

namespace {
using camera_test::kHalfHeight;
using camera_test::kHalfWidth;
using camera_test::kStep;

class Follow : public camera_test::CameraLevel {};

TEST_F(Follow, JumpsFirstThenEasesAtTenTimesTheStep) {
    Start(100, 30, CameraFollowMode::Normal, {800, 200, 0});
    EXPECT_FLOAT_EQ(At().x, 800);
    EXPECT_FLOAT_EQ(At().y, 200);
    Settle();
    target_->transform().SetPosition({860, 200, 0});
    engine_.StepFrames(1);
    EXPECT_NEAR(At().x, 800 + 60 * 10 * kStep, 1e-3);
    engine_.StepFrames(120);
    EXPECT_NEAR(At().x, 860, 0.01);
}

TEST_F(Follow, KeepsToTheLevelByMode) {
    struct Case {
        CameraFollowMode mode;
        engine::Vector3 target;
        float x, y;
    } cases[] = {
        // Right edge 16 x 100 - 8; the view never shows below y = 0.
        {CameraFollowMode::Normal, {5000, 0, 0}, 1592 - kHalfWidth, kHalfHeight},
        {CameraFollowMode::Normal, {0.5f, 20000, 0}, kHalfWidth, 10000},
        // The whole map: its top is 16 x 30 - 16.
        {CameraFollowMode::MapExtents, {600, 5000, 0}, 600, 464 - kHalfHeight},
        // Fixed y: the view's bottom edge at y = 0.
        {CameraFollowMode::Horizontal, {600, 400, 0}, 600, kHalfHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Start(100, 30, c.mode, c.target);
        engine_.StepFrames(200);
        EXPECT_NEAR(At().x, c.x, 0.01);
        EXPECT_NEAR(At().y, c.y, 0.01);
    }
}

TEST_F(Follow, TheViewDrivesTheActiveCells) {
    Start(200, 40, CameraFollowMode::Normal, {1600, 300, 0});
    Settle();
    const MapState& m = Map::State();
    // The view widened by 256 units left and right and 160 below and above.
    EXPECT_EQ(m.minCollumnActive, static_cast<int>((1600 - kHalfWidth - 256 + 8) / 16));
    EXPECT_EQ(m.maxCollumnActive, static_cast<int>((1600 + kHalfWidth + 256 + 8) / 16));
    EXPECT_EQ(m.minRowActive, static_cast<int>((300 - kHalfHeight - 160 + 8) / 16));
    EXPECT_EQ(m.maxRowActive, static_cast<int>((300 + kHalfHeight + 160 + 8) / 16));
}

TEST_F(Follow, VisibilityCountsTheBufferAndItsEdge) {
    Start(100, 30, CameraFollowMode::Normal, {800, 200, 0});
    Settle();
    const float right = SortOfFollow::GetScreenMaxX();
    EXPECT_NEAR(right, 800 + kHalfWidth, 1e-3);
    EXPECT_TRUE(SortOfFollow::IsItSortOfVisible(right + 28.0f, 200.0f));
    EXPECT_FALSE(SortOfFollow::IsItSortOfVisible(right + 28.01f, 200.0f));
    // The offsets form: how far beyond the widened view, and within twice it.
    float xo = 0, yo = 0;
    EXPECT_TRUE(SortOfFollow::IsItSortOfVisible({right + 40, 200, 0}, 28, 28, xo, yo));
    EXPECT_NEAR(xo, 12, 1e-3);
    EXPECT_FALSE(SortOfFollow::IsItSortOfVisible({right + 60, 200, 0}, 28, 28, xo, yo));
}

TEST_F(Follow, ReturnToNormalHoldsThenBlendsOverTheLastSecond) {
    Start(100, 30, CameraFollowMode::Normal, {900, 200, 0});
    Settle();
    SortOfFollow::SetControlledByTriggerAction(true);
    SortOfFollow::S().followPos = {500, 200, 0};
    engine_.StepFrames(2);
    ASSERT_NEAR(At().x, 500, 1e-3);
    SortOfFollow::ReturnToNormal(2);
    EXPECT_FALSE(SortOfFollow::ControlledByTriggerAction());
    engine_.StepFrames(50);  // under a second: the old view holds
    EXPECT_NEAR(At().x, 500, 1e-3);
    engine_.StepFrames(40);  // half a second into the blend
    EXPECT_GT(At().x, 550);
    EXPECT_LT(At().x, 880);
    engine_.StepFrames(60);
    EXPECT_NEAR(At().x, 900, 0.5);
    EXPECT_FALSE(SortOfFollow::IsZooming());
}

// The players set the hold when the last hero dies with a life left: for 0.7 s
// the view stays where it was, then goes after what it follows again.
TEST_F(Follow, TheHoldAfterTheLastDeathKeepsTheViewStill) {
    Start(100, 30, CameraFollowMode::Normal, {800, 200, 0});
    Settle();
    Slots().cameraHoldAfterLastHeroDeathTime = 0.7f;
    target_->transform().SetPosition({900, 200, 0});
    engine_.StepFrames(40);  // 0.67 s
    EXPECT_NEAR(At().x, 800, 1e-3);
    engine_.StepFrames(4);
    EXPECT_GT(At().x, 800.5f);
    EXPECT_LE(Slots().cameraHoldAfterLastHeroDeathTime, 0.0f);
}

TEST_F(Follow, LeavingScriptedControlBlendsFromTheScriptsPoint) {
    Start(100, 30, CameraFollowMode::Normal, {900, 200, 0});
    Settle();
    SortOfFollow::SetControlledByTriggerAction(false);  // false to false: nothing
    EXPECT_FALSE(SortOfFollow::IsZooming());
    SortOfFollow::SetControlledByTriggerAction(true);
    SortOfFollow::S().followPos = {500, 200, 0};
    engine_.StepFrames(2);
    SortOfFollow::SetControlledByTriggerAction(false);
    EXPECT_TRUE(SortOfFollow::IsZooming());
    EXPECT_FLOAT_EQ(Cam().snapBackFromPos.x, 500);
    EXPECT_FLOAT_EQ(Cam().snapBackDuration, 1);
}

// The framing takes up an extra target and drops it again: each change eases
// the view over one second from where it stood.
TEST_F(Follow, TakingUpOrDroppingAnExtraTargetEasesTheViewOverOneSecond) {
    Start(100, 30, CameraFollowMode::Normal, {900, 200, 0});
    EXPECT_TRUE(SortOfFollow::IsZooming()) << "taken up";
    EXPECT_FLOAT_EQ(Cam().snapBackDuration, 1);
    Settle();
    ASSERT_FALSE(SortOfFollow::IsZooming());
    const engine::Vector3 before = At();
    HeroCameraFraming::StopFollowing(&target_->transform());
    engine_.StepFrames(1);
    EXPECT_TRUE(SortOfFollow::IsZooming()) << "dropped";
    EXPECT_FLOAT_EQ(Cam().snapBackDuration, 1);
    EXPECT_FLOAT_EQ(Cam().snapBackFromPos.x, before.x);
    engine_.StepFrames(57);  // 0.97 s
    EXPECT_TRUE(SortOfFollow::IsZooming());
    engine_.StepFrames(4);
    EXPECT_FALSE(SortOfFollow::IsZooming());
}

TEST_F(Follow, TheZoomLockHoldsAgainstSetZoomButNotAForcedSnapBack) {
    Start(100, 30, CameraFollowMode::Normal, {900, 200, 0});
    SortOfFollow::LockCameraZoom(1.5f);
    SortOfFollow::SetZoomLevel(0.5f);
    EXPECT_FLOAT_EQ(SortOfFollow::S().zoomLevel, 1.5f);
    SortOfFollow::ForceSlowSnapBack(1, 2.0f);
    EXPECT_FLOAT_EQ(SortOfFollow::S().zoomLevel, 2.0f);
    const float size = Cam().currentOrthographicSize();
    engine_.StepFrames(90);
    EXPECT_FLOAT_EQ(Cam().currentOrthographicSize(), size);  // locked: untouched
    SortOfFollow::UnlockZoomLevel();
    engine_.StepFrames(2);
    EXPECT_NEAR(Cam().currentOrthographicSize(), 2.0f * kHalfHeight, 1e-3);
}

TEST_F(Follow, ZoomAndNoChangeStayWhereTheFirstFollowPutThem) {
    for (CameraFollowMode mode : {CameraFollowMode::Zoom, CameraFollowMode::NoChange}) {
        Start(100, 30, mode, {700, 300, 0});
        Settle();
        const engine::Vector3 first = At();
        target_->transform().SetPosition({1000, 200, 0});
        engine_.StepFrames(60);
        EXPECT_FLOAT_EQ(At().x, first.x);
        EXPECT_FLOAT_EQ(At().y, first.y);
    }
}

TEST_F(Follow, ATargetAtTheOriginLeavesTheCameraInPlace) {
    Start(100, 30, CameraFollowMode::Normal, {700, 300, 0});
    Settle();
    target_->transform().SetPosition({0, 0, 0});
    engine_.StepFrames(30);
    EXPECT_FLOAT_EQ(At().x, 700);
}

// The camera's state record: the eased point, then the follow point, each a
// vector record (key 4, then x, y and z as little-endian floats); read back, a
// camera takes both.
TEST_F(Follow, ItsStateRecordCarriesTheEasedPointThenTheFollowPoint) {
    Start(60, 30, CameraFollowMode::Normal, {400, 200, 0});
    Cam().followPosLerp = {1, 2, 3};
    SortOfFollow::S().followPos = {0.5f, -1, 10};
    VantorStream out;
    Cam().PackState(out);
    const std::vector<std::uint8_t> expected = {
        4, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40,
        4, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x20, 0x41,
    };
    EXPECT_EQ(out.ByteArray(), expected);
    Cam().followPosLerp = {};
    SortOfFollow::S().followPos = {};
    VantorStream in(expected);
    Cam().UnpackState(in);
    EXPECT_EQ(Cam().followPosLerp, engine::Vector3(1, 2, 3));
    EXPECT_EQ(SortOfFollow::followPos(), engine::Vector3(0.5f, -1, 10));
    EXPECT_TRUE(in.Finished());
    // A point that is no number leaves the targets where they were.
    VantorStream bad;
    bad.Serialize(engine::Vector3(std::nanf(""), 0, 0));
    bad.Serialize(engine::Vector3(0, std::numeric_limits<float>::infinity(), 0));
    VantorStream badIn(bad.ByteArray());
    Cam().UnpackState(badIn);
    EXPECT_EQ(Cam().followPosLerp, engine::Vector3(1, 2, 3));
    EXPECT_EQ(SortOfFollow::followPos(), engine::Vector3(0.5f, -1, 10));
}

}  // namespace
