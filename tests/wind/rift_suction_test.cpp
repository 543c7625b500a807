// "The rift" as the game loads it: its last checkpoint opens the exit portal
// over the rock ledge off the tower, and the portal draws the wind in around
// itself (radius 48; 0.4 of its speed 90 while it fills, 1.3 of it once open),
// so a hero dropping past it drifts toward it while one beyond its reach
// falls straight.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../map/level_fixture.hpp"
#include "../units/character_fixture.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "objects/check_point.hpp"
#include "objects/exit_portal.hpp"
#include "wind/wind_controller.hpp"
#include "wind/wind_object.hpp"

namespace {

struct RiftSuction : ::testing::Test {
    engine::Engine e;
    engine::Engine::Scope scope{e};

    void SetUp() override {
        e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(e);
        LevelSelectionController::LoadFromMapData(
            LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/07_the_rift.bytes"));
        e.LoadScene(LevelSceneLayout::kName);
        e.Step();
    }
    // The last checkpoint taken, as a hero reaching it takes it on every peer.
    HeroLevelExitPortal* OpenTheWayOut() {
        for (CheckPoint* c : e.FindObjectsOfType<CheckPoint>())
            if (c->isFinal) c->ActivateInternal();
        e.Step();
        return HeroLevelExitPortal::instance();
    }
    TestMarvadiAnim& Hero(float x, float y) {
        auto& go = e.CreateObject("hero");
        go.transform().SetPosition({x, y, 0.0f});
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        Registry::RegisterGameObject(Registry::AllocateDeterministicID(), go);
        hero.SetUpHero(0, false);
        hero.player = std::make_shared<ScriptedUnitInput>();
        return hero;
    }
    // The push of the cell's wind; NaN without wind.
    static float XSpeed(int c, int r) {
        WindObject* w = WindController::WindAt(c, r);
        return w ? w->xSpeed : std::nanf("");
    }
    static float YSpeed(int c, int r) {
        WindObject* w = WindController::WindAt(c, r);
        return w ? w->ySpeed : std::nanf("");
    }
};

TEST_F(RiftSuction, ThePortalDrawsTheWindInAndAHeroDroppingPastDriftsToIt) {
    HeroLevelExitPortal* portal = OpenTheWayOut();
    ASSERT_NE(portal, nullptr);
    // The checkpoint stands at column 30 on the ground (row 3): the portal is
    // 16 right of and 112 above it, the middle of cell (31, 10), and the rock
    // ledge under it is too near for it to sink.
    ASSERT_EQ(portal->transform().position().x, 496.0f);
    ASSERT_EQ(portal->transform().position().y, 160.0f);
    ASSERT_FALSE(portal->opened);

    // Three cells each way but one short on the right and top: columns 28 to
    // 33, rows 7 to 12, and none on the ledge's rock.
    for (int c = 26; c <= 35; ++c)
        for (int r = 5; r <= 14; ++r) {
            const bool solid = (r == 8 && c >= 29 && c <= 31) || (c == 28 && r <= 8);
            const bool inside = c >= 28 && c <= 33 && r >= 7 && r <= 12 && !solid;
            EXPECT_EQ(WindController::PositionHasWind(c, r), inside) << c << "," << r;
        }
    // 0.4 × 90 = 36 toward the portal: full within 16 of it, none at its
    // middle, 36 × (1 − 16 / 48) = 24 two cells out.
    EXPECT_FLOAT_EQ(XSpeed(31, 10), 0.0f);
    EXPECT_FLOAT_EQ(XSpeed(32, 10), -36.0f);
    EXPECT_FLOAT_EQ(XSpeed(33, 10), -24.0f);
    EXPECT_FLOAT_EQ(XSpeed(30, 10), 36.0f);
    EXPECT_FLOAT_EQ(XSpeed(29, 10), 24.0f);
    EXPECT_FLOAT_EQ(YSpeed(31, 12), -24.0f);

    // Two heroes drop from the same height: one two cells right of the
    // portal, one six cells right, beyond its reach.
    TestMarvadiAnim& near = Hero(528.0f, 184.0f);
    TestMarvadiAnim& far = Hero(592.0f, 184.0f);
    e.StepFrames(30);
    EXPECT_LT(near.y, 150.0f) << "it fell through the suction";
    EXPECT_LT(near.x, 528.0f - 0.5f) << "drawn toward the portal";
    EXPECT_FLOAT_EQ(far.x, 592.0f) << "out of reach, it falls straight";

    // Open, it pulls at 1.3 × 90 = 117.
    for (int i = 0; i < 50; ++i) portal->BloodLanded();
    e.StepFrames(2);
    ASSERT_TRUE(portal->opened);
    EXPECT_FLOAT_EQ(XSpeed(32, 10), -117.0f);
    EXPECT_FLOAT_EQ(XSpeed(33, 10), -78.0f);
}

}  // namespace
