// An enemy far from the following camera sleeps, and wakes as the camera comes
// near: the enemy asks the camera through the simulation's camera sink. Without
// a following camera every enemy counts as seen, and stays awake.
#include <gtest/gtest.h>

#include "ai/polymorphic_ai.hpp"
#include "camera_fixture.hpp"
#include "feedback/camera_feedback.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"

namespace {

// The level's floor: the top of the solid bottom row.
constexpr float kFloor = 8.0f;

class EnemyWake : public camera_test::CameraLevel {
  protected:
    // A soldier with a brain that switches itself off while the camera does not
    // see it (160 units to either side, 128 above and below).
    TestMarvadiAnim& Enemy(float x) {
        auto& go = engine_.CreateObject("Mook");
        go.transform().SetPosition({x, kFloor, 0});
        auto& mook = go.AddComponent<TestMarvadiAnim>();
        mook.SetXY(x, kFloor);
        mook.SetPosition();
        go.AddComponent<PolymorphicAI>();
        go.AddComponent<DisableWhenOffCamera>().Awake();  // find the brain added before it
        return mook;
    }
    // The checks run five times a second.
    void Checks() { engine_.StepFrames(30); }
};

TEST_F(EnemyWake, AFarEnemySleepsUntilTheCameraComesNearAndSleepsAgainWhenItLeaves) {
    // The view shows x 73 to 527 about a target at 300.
    Start(300, 20, CameraFollowMode::Normal, {300, 100, 0});
    Settle();
    TestMarvadiAnim& near = Enemy(600);  // within the 160 units to the right
    TestMarvadiAnim& far = Enemy(3200);
    Checks();
    EXPECT_TRUE(near.enabled());
    EXPECT_FALSE(far.enabled()) << "2673 units right of the view";

    target_->transform().SetPosition({3100, 100, 0});
    engine_.StepFrames(120);
    Checks();
    EXPECT_TRUE(far.enabled()) << "the camera came near";
    EXPECT_FALSE(near.enabled()) << "now far behind the view";

    target_->transform().SetPosition({300, 100, 0});
    engine_.StepFrames(120);
    Checks();
    EXPECT_FALSE(far.enabled());
    EXPECT_TRUE(near.enabled());
}

TEST_F(EnemyWake, WithoutAFollowingCameraEveryEnemyCountsAsSeen) {
    Start(300, 20, CameraFollowMode::Normal, {300, 100, 0});
    Settle();
    TestMarvadiAnim& far = Enemy(3200);
    Checks();
    ASSERT_FALSE(far.enabled());

    // The following camera goes; the level's plain camera stays.
    engine_.Destroy(Cam());
    engine_.StepFrames(1);
    ASSERT_EQ(SortOfFollow::GetInstance(), nullptr);
    EXPECT_TRUE(CameraFeedback::Get().IsItSortOfVisible(100000, -100000, 0, 0));
    Checks();
    EXPECT_TRUE(far.enabled()) << "nothing is off screen without the camera";
}

}  // namespace
