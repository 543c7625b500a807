// Far from the camera the map switches blocks off and units switch themselves
// off, and both come back as the camera comes near.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/level_object_kinds.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "units/disable_when_off_camera.hpp"

namespace {

class OffscreenDeactivationTest : public units_test::CharacterTest {
  protected:
    engine::GameObject* cam_ = nullptr;
    // A 100 x 40 level and a camera 128 units high and 16:9 wide at (x, y).
    void Level(float x, float y) {
        units_test::MakeLevel(100, 40);
        cam_ = &engine_.CreateObject("Main Camera");
        auto& cam = cam_->AddComponent<engine::Camera>();
        cam.SetOrthographicSize(64.0f);
        cam.SetAspect(16.0f / 9.0f);
        cam_->AddComponent<SortOfFollow>();
        MoveCamera(x, y);
    }
    // Holds the camera at (x, y), as a scene's trigger would (no hero is
    // framed here, so it would otherwise look at the level's start), and reads
    // its view there, as its late step does.
    void MoveCamera(float x, float y) {
        SortOfFollow::SetControlledByTriggerAction(true);
        SortOfFollow::S().followPos = {x, y, -10};
        cam_->transform().SetPosition({x, y, -10});
        cam_->GetComponent<SortOfFollow>()->CheckScreenExtents();
    }
    static MapState& S() { return Map::State(); }
};

TEST_F(OffscreenDeactivationTest, TheExtentRequestsFollowTheirOwnComparisons) {
    Level(0, 0);
    Map::InitializeDeactivationOffscreen();
    EXPECT_EQ(S().minCollumnActive, 0);
    EXPECT_EQ(S().maxCollumnActive, 99);
    EXPECT_EQ(S().maxRowActive, 39);
    S().minUnitX = S().minUnitY = 100001.0f;
    S().maxUnitX = S().maxUnitY = -100001.0f;
    Map::ExtendDisableToUnitPosition(500.0f, 50.0f, 48.0f);
    EXPECT_EQ(S().minUnitX, 452.0f);
    EXPECT_EQ(S().maxUnitX, 548.0f);
    // 460 is not below 452, though 460 - 48 would be.
    Map::ExtendDisableToUnitPosition(460.0f, 50.0f, 48.0f);
    EXPECT_EQ(S().minUnitX, 452.0f);
    S().minUnitY = 100.0f;
    Map::ExtendDisableToUnitPosition(500.0f, 120.0f, 48.0f);
    EXPECT_EQ(S().minUnitY, 72.0f) << "the bottom test takes the buffer off first";
}

TEST_F(OffscreenDeactivationTest, BlocksFarOffAreSwitchedOffAndBackOnAsTheCameraMoves) {
    Level(200, 100);
    Block& near = units_test::Put(engine_, 12, 5);
    Block& far = units_test::Put(engine_, 80, 5);
    Block& low = units_test::Put(engine_, 12, 0);
    Map::InitializeDeactivationOffscreen();
    Map::RunDeactivationOffscreen();  // reaches to column 0 and row 0 this once
    // The view spans x 86..314; with 256 either side, columns 0..36 stay on.
    EXPECT_TRUE(near.gameObject().activeSelf());
    EXPECT_FALSE(far.gameObject().activeSelf());
    EXPECT_EQ(S().maxCollumnActive, 36);
    MoveCamera(1300, 100);
    Map::RunDeactivationOffscreen();
    EXPECT_FALSE(near.gameObject().activeSelf());
    EXPECT_TRUE(far.gameObject().activeSelf());
    EXPECT_FALSE(low.gameObject().activeSelf());
    // A hero's request keeps its surroundings live.
    Map::ExtendDisableToUnitPosition(190.0f, 90.0f, 48.0f);
    Map::RunDeactivationOffscreen();
    EXPECT_TRUE(near.gameObject().activeSelf());
    EXPECT_TRUE(far.gameObject().activeSelf());
}

TEST_F(OffscreenDeactivationTest, AUnitOffScreenSleepsAndWakesWhenTheCameraComesNear) {
    Level(200, 100);
    units_test::Fill(engine_, 0, 99, 0, 0);
    auto& go = engine_.CreateObject("mook");
    go.transform().SetPosition({900, units_test::kFloor, 0});
    auto& mook = go.AddComponent<TestMarvadiAnim>();
    auto& off = go.AddComponent<DisableWhenOffCamera>();
    Frames(15);  // past its first decision
    EXPECT_FALSE(mook.enabled());
    EXPECT_TRUE(off.DidDisable());
    MoveCamera(850, 100);
    Frames(15);
    EXPECT_TRUE(mook.enabled());
    EXPECT_FALSE(off.DidDisable());
}

TEST_F(OffscreenDeactivationTest, ADoodadOffScreenIsHiddenAndShowsAgain) {
    Level(200, 100);
    auto& go = engine_.CreateObject("sign");
    go.transform().SetPosition({1200, 40, 0});
    auto& doodad = go.AddComponent<Doodad>();
    go.AddComponent<DisableWhenOffCamera>();
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    Frames(15);
    EXPECT_FALSE(doodad.enabled());
    EXPECT_FALSE(sprite.enabled());
    MoveCamera(1100, 60);
    Frames(15);
    EXPECT_TRUE(doodad.enabled());
    EXPECT_TRUE(sprite.enabled());
}

TEST_F(OffscreenDeactivationTest, ACorpseStillFallingStaysOnAndKeepsTheAreaLive) {
    Level(200, 100);
    auto& go = engine_.CreateObject("corpse");
    go.transform().SetPosition({900, 300, 0});
    auto& mook = go.AddComponent<TestMarvadiAnim>();
    mook.health = 0;
    mook.SetActionState(ActionState::Dead);
    go.AddComponent<DisableWhenOffCamera>();
    // Both right of the view's reach (570) and clear of the corpse's fall; only
    // the first is within its 56 around (900, 268).
    Block& nearCorpse = units_test::Put(engine_, 59, 16);
    Block& farOff = units_test::Put(engine_, 80, 16);
    Frames(15);
    EXPECT_TRUE(mook.enabled());
    EXPECT_TRUE(nearCorpse.gameObject().activeSelf());
    EXPECT_FALSE(farOff.gameObject().activeSelf());
}

}  // namespace
