// Characters in a loaded level, with the jungle's own templates: enemies that
// stand and fall, a hero on a bridge, and a hero that reaches a checkpoint, a
// pickup and a cage and alerts the enemies it passes, through the game's own
// level objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../map/level_fixture.hpp"
#include "enemies/mook_general.hpp"
#include "engine/render/camera.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "objects/exit_portal.hpp"
#include "objects/level_components.hpp"
#include "objects/pickupable.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/barrel_block.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/helicopter_kinds.hpp"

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
    const float halfH = cam->orthographicSize(), halfW = halfH * cam->aspect();
    EXPECT_FLOAT_EQ(mook->screenMinX, cx - halfW);
    EXPECT_FLOAT_EQ(mook->screenMaxX, cx + halfW);
    EXPECT_FLOAT_EQ(mook->screenMinY, cy - halfH);
    EXPECT_FLOAT_EQ(mook->screenMaxY, cy + halfH);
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

// The level's end: the checkpoint by the enemy general calls the helicopter
// down; the hero who walks into its ladder grabs on and the level is won.
TEST_F(LevelPlay, HeroWalksIntoTheFinishAndWinsTheLevel) {
    Load(Draw({
        "....................",
        "....................",
        ".........P.E........",
        "####################",
    }));
    auto* heli = engine_.FindObjectOfType<Helicopter>();
    ASSERT_NE(heli, nullptr);
    auto hero = MakeHero(24.0f, 24.0f);
    // While the general stands by it the last checkpoint cannot be taken.
    for (int i = 0; i < 120; ++i) {
        hero.input->Set(Press(hero.unit->x < 144.0f));
        Frames(1);
    }
    EXPECT_FALSE(engine_.FindObjectOfType<CheckPoint>()->activated);
    engine_.FindObjectOfType<MookGeneral>()->health = 0;
    // Up to the checkpoint, then wait by it for the helicopter to fly in.
    for (int i = 0; i < 400 && !GameModeController::IsLevelFinished(); ++i) {
        hero.input->Set(Press(hero.unit->x < 144.0f));
        Frames(1);
    }
    // Called down, boarded, and off again.
    EXPECT_EQ(heli->state, Helicopter::State::TakingOff);
    EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Success);
    EXPECT_TRUE(Map::IsFinished());
    EXPECT_TRUE(hero.unit->isOnHelicopter);
    EXPECT_EQ(hero.unit->playerNum(), 5);  // no longer one of the players
    EXPECT_EQ(heli->attachedHeroes.size(), 1u);
    EXPECT_TRUE(engine_.FindObjectOfType<Map>()->explosionsHaveStarted);
}

// A level that records its destruction keeps its blocks through the end's
// explosions: they are hardened to 1000000 before the explosions start, whether
// the hero leaves by the helicopter or through the exit portal.
TEST_F(LevelPlay, ALevelThatRecordsItsDestructionHardensItsBlocksAtTheWayOut) {
    auto record = Draw({
        "....................",
        "....................",
        ".........P.E........",
        "####################",
    });
    record->recordDestruction = true;
    Load(record);
    auto hero = MakeHero(24.0f, 24.0f);
    // Under an id, as heroes are: the word of the attachment names it.
    Registry::RegisterGameObject(Registry::AllocateDeterministicID(), hero.unit->gameObject());
    // Up to the general's checkpoint; he falls, and the helicopter is called.
    for (int i = 0; i < 120; ++i) {
        hero.input->Set(Press(hero.unit->x < 144.0f));
        Frames(1);
    }
    engine_.FindObjectOfType<MookGeneral>()->health = 0;
    for (int i = 0; i < 400 && !GameModeController::IsLevelFinished(); ++i) {
        hero.input->Set(Press(hero.unit->x < 144.0f));
        Frames(1);
    }
    ASSERT_TRUE(hero.unit->isOnHelicopter);
    EXPECT_TRUE(engine_.FindObjectOfType<Map>()->explosionsHaveStarted);
    // Hardened to 1000000; the first blasts may have taken a few since.
    EXPECT_GT(Front(0, 0)->health, 1000000 - 1000);
    EXPECT_GT(Front(19, 0)->health, 1000000 - 1000);
}

TEST_F(LevelPlay, ALevelThatRecordsItsDestructionHardensItsBlocksAtTheExitPortal) {
    auto record = Draw({
        "....................",
        "....................",
        "....................",
        "....................",
        "####################",
    });
    record->recordDestruction = true;
    Load(record);
    exit_portal_templates::Register(engine_, "Portal");
    auto& go = engine_.Instantiate(engine_.Template("Portal"), {160.0f, 56.0f, 0.0f},
                                   engine::Quaternion::identity());
    Registry::RegisterGameObject(Registry::AllocateDeterministicID(), go);
    go.GetComponent<HeroLevelExitPortal>()->OpenPortal();
    auto hero = MakeHero(24.0f, 24.0f);
    Registry::RegisterGameObject(Registry::AllocateDeterministicID(), hero.unit->gameObject());
    Frames(2);
    hero.unit->SetXY(178.0f, 56.0f);
    hero.unit->SetPosition();
    Frames(2);
    ASSERT_TRUE(GameModeController::IsLevelFinished());
    EXPECT_TRUE(engine_.FindObjectOfType<Map>()->explosionsHaveStarted);
    // Hardened to 1000000; the first blasts may have taken a few since.
    EXPECT_GT(Front(0, 0)->health, 1000000 - 1000);
    EXPECT_GT(Front(19, 0)->health, 1000000 - 1000);
}

// Another peer's hero boards the helicopter: this peer hears of it, and with no
// word of the level's end it wins the level itself 6 s later.
TEST_F(LevelPlay, WithNoWordOfTheEndTheHelicopterWinsTheLevelAfterSixSeconds) {
    Load(Draw({
        "....................",
        ".........P.E........",
        "####################",
    }));
    auto* heli = engine_.FindObjectOfType<Helicopter>();
    ASSERT_NE(heli, nullptr);
    auto hero = MakeHero(24.0f, 24.0f);
    // While the general stands by it the last checkpoint cannot be taken.
    for (int i = 0; i < 120; ++i) {
        hero.input->Set(Press(hero.unit->x < 144.0f));
        Frames(1);
    }
    EXPECT_FALSE(engine_.FindObjectOfType<CheckPoint>()->activated);
    engine_.FindObjectOfType<MookGeneral>()->health = 0;
    Frames(1);
    HeroController::AttachHeroToHelicopter({5.0f, 0.0f, 0.0f}, -1.0f, hero.unit, heli, true);
    EXPECT_TRUE(Map::IsFinished());
    EXPECT_TRUE(hero.unit->isOnHelicopter);
    Frames(5 * 60);
    EXPECT_FALSE(GameModeController::IsLevelFinished());
    Frames(60 + 2);
    EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Success);
}

// A shipped level with a way out, played with scripted keys: run right, jump
// the barrel, take the checkpoint by the general and wait for the ladder.
TEST_F(LevelPlay, AHeroWinsAShippedLevelByWalkingIntoTheFinish) {
    std::filesystem::path path;
    for (const auto& p : testing_support::ShippedLevels())
        if (p.filename() == "06_the_way_out.bytes") path = p;
    ASSERT_FALSE(path.empty());
    Load(LevelFile::Read(path));
    const engine::Vector3 start = Map::GetSpawnPointPosition(0);
    auto hero = MakeHero(start.x, start.y);
    Frames(2);
    engine_.FindObjectOfType<MookGeneral>()->health = 0;  // the last checkpoint is free
    int frames = 0;
    for (; frames < 600 && !GameModeController::IsLevelFinished(); ++frames) {
        // The barrel stands in column 12 (x 192): jump when it is close.
        const float ahead = 192.0f - hero.unit->x;
        // Then on to where the helicopter's ladder comes down (x 387), and wait.
        hero.input->Set(Press(hero.unit->x<386.0f, ahead> 0.0f && ahead < 40.0f));
        // The camera follows the hero, as the game's does.
        engine::Transform& cam = engine::Camera::main()->transform();
        cam.SetPosition({hero.unit->x, cam.position().y, cam.position().z});
        Frames(1);
    }
    EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Success);
    EXPECT_TRUE(Map::IsFinished());
    EXPECT_TRUE(hero.unit->isOnHelicopter);
    EXPECT_GT(frames, 60);  // it took the walk
}

}  // namespace

namespace {

// The bridge level's barrel holds acid: its blast covers the enemy beside it,
// who melts down.
TEST_F(LevelPlay, TheBridgesAcidBarrelMeltsTheEnemyBesideIt) {
    std::filesystem::path path;
    for (const auto& p : testing_support::ShippedLevels())
        if (p.filename() == "02_bridge.bytes") path = p;
    ASSERT_FALSE(path.empty());
    Load(LevelFile::Read(path));
    auto barrels = engine_.FindObjectsOfType<BarrelAcidBlock>();
    ASSERT_EQ(barrels.size(), 1u);
    BarrelAcidBlock& barrel = *barrels[0];
    ASSERT_GE(Map::State().units.Count(), 1u);
    auto* mook = dynamic_cast<TestMarvadiAnim*>(Map::State().units[0].get());
    ASSERT_NE(mook, nullptr);
    Frames(30);
    const engine::Vector3 at = barrel.transform().position();
    mook->SetXY(at.x + 20.0f, at.y - 8.0f);
    mook->SetPosition();
    Frames(2);
    barrel.Explode();
    Frames(2);
    EXPECT_TRUE(mook->HasBeenCoveredInAcid());
    for (int i = 0; i < 120 && !mook->hasMelted; ++i) Frames(1);
    EXPECT_TRUE(mook->hasMelted);
}

}  // namespace
