// The explosion run as the game reaches it: the main menu's "EXPLOSION RUN"
// starts the run's campaign in its mode, the camera scrolls the level to the
// right and the world blows up behind the heroes, each carrying a head HUD
// under the Vektality meter; a failed run plays the same level again, scrolled
// more slowly.

#include <gtest/gtest.h>

#include "../menus/menu_game_fixture.hpp"
#include "hud/game_hud.hpp"
#include "hud/hud_head_gear.hpp"
#include "hud/player_hud.hpp"
#include "hud/vektalitometer.hpp"
#include "menus/main_menu.hpp"
#include "objects/exploding_world.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

namespace {

using ExplosionRunRoad = MenuGame;

TEST_F(ExplosionRunRoad, TheMainMenuStartsARunThatTheWorldBlowsUpBehind) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    MainMenu* menu = MainMenu::Instance();
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 10 && menu->GetSelectedItem()->name != "EXPLOSION RUN"; ++i)
        Press(engine::KeyCode::DownArrow);
    ASSERT_EQ(menu->GetSelectedItem()->name, "EXPLOSION RUN");
    Press(engine::KeyCode::Return);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(2);
    EXPECT_EQ(GameModeController::GetGameMode(), GameMode::ExplosionRun);
    EXPECT_EQ(LevelSelectionController::CurrentCampaignName(),
              LevelSelectionController::DefaultExplosionRun);
    EXPECT_EQ(LevelSelectionController::Current().CurrentLevelNum, 0);
    SortOfFollow* camera = SortOfFollow::GetInstance();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->followMode, CameraFollowMode::ForcedHorizontal);
    EXPECT_FLOAT_EQ(camera->moveSpeedSuccessM, 1.0f) << "no attempt yet";
    const engine::Ref<ExplodingWorld> world(e().FindObjectOfType<ExplodingWorld>());
    ASSERT_TRUE(world);

    // The opening swoop holds the camera before the count; the countdown, then
    // 2.8 s of quiet, then the blasts up the left edge.
    // Where the first blasts fall is drawn at random, and one may catch the hero
    // standing at the edge, so his head HUD is looked at while he lives.
    bool swooped = false, headGearShown = false;
    for (int i = 0; i < 60 * 15 && world && world->explosionsMade == 0; ++i) {
        e().Step();
        swooped = swooped || (SortOfFollow::ControlledByTriggerAction() &&
                              !HeroController::isCountdownFinished());
        Player* player = HeroController::GetPlayer(0);
        TestMarvadiAnim* h = player != nullptr ? player->character.get() : nullptr;
        if (h != nullptr && h->IsAlive() && HeroController::isCountdownFinished() &&
            HUDHeadGear::Of(*h) != nullptr)
            headGearShown = HUDHeadGear::Of(*h)->gameObject().activeInHierarchy();
    }
    EXPECT_TRUE(swooped);
    ASSERT_TRUE(world);
    EXPECT_GT(world->explosionsMade, 0);
    // The run keeps its Vektality on screen: the meter shows, and the hero
    // carries a head HUD where the corner HUD would be.
    ASSERT_NE(Vektalitometer::Instance(), nullptr);
    EXPECT_TRUE(Vektalitometer::Instance()->gameObject().activeInHierarchy());
    TestMarvadiAnim* hero = HeroController::GetPlayer(0)->character.get();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(HUDHeadGear::Of(*hero), nullptr);
    EXPECT_TRUE(headGearShown);
    EXPECT_FALSE(GameHud::HudOf(0)->gameObject().activeSelf());

    // Nobody reaches the way out: the run fails and the same level comes again.
    for (int i = 0; i < 60 * 40 && !GameModeController::IsLevelFinished(); ++i) e().Step();
    ASSERT_TRUE(GameModeController::IsLevelFinished()) << "the blasts catch the idle hero";
    for (int i = 0; i < 60 * 20 && GameModeController::IsLevelFinished(); ++i) e().Step();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(2);
    EXPECT_EQ(GameModeController::GetGameMode(), GameMode::ExplosionRun);
    EXPECT_EQ(LevelSelectionController::Current().CurrentLevelNum, 0);
    EXPECT_EQ(GameModeController::explosionRunFailCount(), 1);
    // One attempt, failed: the camera scrolls at 1 - 0.2 of its speed.
    ASSERT_NE(SortOfFollow::GetInstance(), nullptr);
    EXPECT_FLOAT_EQ(SortOfFollow::GetInstance()->moveSpeedSuccessM, 0.8f);
}

}  // namespace
