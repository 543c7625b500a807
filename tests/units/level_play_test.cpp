// Characters in a loaded level, with the jungle's own templates: enemies that
// stand and fall, a hero on a bridge, and a hero that reaches a checkpoint, a
// pickup and a cage and alerts the enemies it passes, through the game's own
// level objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../map/level_fixture.hpp"
#include "engine/render/camera.hpp"
#include "objects/level_components.hpp"
#include "objects/pickupable.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

// An enemy that notes the alerts it hears.
class ListeningMook : public TestMarvadiAnim {
    KAVOX_COMPONENT(ListeningMook, TestMarvadiAnim)

  public:
    int alerts = 0, alertedBy = -9;
    void FullyAlert(float, float, int playerNum) override {
        ++alerts;
        alertedBy = playerNum;
    }
};
KAVOX_REGISTER(ListeningMook) {}

class LevelPlay : public level_test::LevelFixture {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    struct Hero {
        TestMarvadiAnim* unit;
        std::shared_ptr<ScriptedUnitInput> input;
    };
    Hero MakeHero(float x, float y) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({x, y, 0.0f});
        Hero h{&go.AddComponent<TestMarvadiAnim>(), std::make_shared<ScriptedUnitInput>()};
        h.unit->SetUpHero(0, false);
        h.unit->player = h.input;
        return h;
    }
    static UnitButtons Press(bool right, bool jump = false, bool down = false) {
        UnitButtons b;
        b.right = right;
        b.buttonJump = jump;
        b.down = down;
        return b;
    }
};

TEST_F(LevelPlay, EnemiesAreCharactersThatFallStandAndFace) {
    Load(Draw({
        "........",
        "...M....",
        "........",
        "........",
        "########",
    }));
    ASSERT_EQ(Map::State().units.Count(), 1u);
    auto* mook = dynamic_cast<TestMarvadiAnim*>(Map::State().units[0].get());
    ASSERT_NE(mook, nullptr);
    Frames(60);
    EXPECT_FLOAT_EQ(mook->y, 8.0f);  // fell from its cell onto the ground
    EXPECT_EQ(mook->actionState(), ActionState::Idle);
    mook->xI = -30.0f;
    Frames(1);
    EXPECT_LT(mook->transform().localScale().x, 0.0f);  // faces where it moves
    // Every character reads the screen's edges from the camera.
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float cx = cam->transform().position().x, cy = cam->transform().position().y;
    EXPECT_FLOAT_EQ(mook->screenMinX, cx - 160.0f);
    EXPECT_FLOAT_EQ(mook->screenMaxX, cx + 160.0f);
    EXPECT_FLOAT_EQ(mook->screenMinY, cy - 90.0f);
    EXPECT_FLOAT_EQ(mook->screenMaxY, cy + 90.0f);
}

TEST_F(LevelPlay, HeroJumpsThroughABridgeStandsOnItAndDropsThrough) {
    Load(Draw({
        "..........",
        "..........",
        "...====...",
        "..........",
        "##########",
    }));
    auto hero = MakeHero(88.0f, 8.0f);
    Frames(3);
    hero.input->Set(Press(false, true));
    float peak = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        peak = std::max(peak, hero.unit->y);
    }
    EXPECT_GT(peak, 40.0f + 8.0f);
    EXPECT_FLOAT_EQ(hero.unit->y, 40.0f);
    hero.input->Set(Press(false, false, true));
    Frames(60);
    EXPECT_FLOAT_EQ(hero.unit->y, 8.0f);
}

TEST_F(LevelPlay, HeroReachesACheckpointAPickupACageAndAlertsEnemies) {
    Load(Draw({
        "...................",
        "....P.........C....",
        "###################",
    }));
    auto* checkpoint = engine_.FindObjectOfType<CheckPoint>();
    auto* cage = engine_.FindObjectOfType<Cage>();
    ASSERT_TRUE(checkpoint && cage);
    auto& pickupGo = engine_.CreateObject("pickup");
    pickupGo.transform().SetPosition({176.0f, 12.0f, 0.0f});
    auto& pickup = pickupGo.AddComponent<Pickupable>();
    auto& mookGo = engine_.CreateObject("mook");
    mookGo.transform().SetPosition({120.0f, 8.0f, 0.0f});
    auto& mook = mookGo.AddComponent<ListeningMook>();
    auto hero = MakeHero(24.0f, 8.0f);
    hero.input->Set(Press(true));
    for (int i = 0; i < 300 && hero.unit->x < 200.0f; ++i) Frames(1);
    EXPECT_GT(mook.alerts, 0);  // the enemies it passed heard of it
    EXPECT_EQ(mook.alertedBy, 0);
    ASSERT_GE(hero.unit->x, 200.0f);
    // It runs on into the cage, which stops it beside the prisoner.
    Frames(20);
    EXPECT_LT(hero.unit->x, 224.0f - 8.0f);
    EXPECT_TRUE(checkpoint->activated);
    EXPECT_EQ(cage->rescuingPlayer, 0);
    EXPECT_TRUE(pickup.collected);
    EXPECT_EQ(pickup.collectedBy.get(), hero.unit);
}

TEST_F(LevelPlay, EachLevelStartsTheKeepOrRemovePatternAfresh) {
    SometimesSpawn::sometimesIndex() = 7;  // where an earlier level left it
    Load(Draw({"....", "####"}));
    EXPECT_EQ(SometimesSpawn::sometimesIndex(), -1);
}

}  // namespace
