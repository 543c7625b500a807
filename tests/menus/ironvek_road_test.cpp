// The one-life IRONVEK campaign as a player reaches it: the campaign-mode entry
// opens at twenty owned heroes, a new campaign in a save slot starts with one
// owned hero and one life, and losing that life ends the campaign, its slot
// and all, and goes back to the main menu.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/game_flow.hpp"
#include "map/level_rules.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "menu_game_fixture.hpp"
#include "menus/campaign_menus.hpp"
#include "menus/main_menu.hpp"
#include "menus/save_slots_menu.hpp"
#include "persistence/player_progress.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "scenes/level_over_screen.hpp"
#include "units/character_controller.hpp"

namespace {

using engine::KeyCode;
using IronVekRoad = MenuGame;

// Rescues that own the first n heroes of the unlock schedule.
void OwnHeroes(std::size_t n) {
    auto it = HeroUnlockController::heroUnlockIntervals().begin();
    std::advance(it, n - 1);
    HeroUnlockController::Progress().freedVeks = it->first;
    HeroUnlockController::CheckFreedVeksUnlocks(false);
}

TEST_F(IronVekRoad, TwentyOwnedHeroesOpenTheCampaignThatOneLostLifeEnds) {
    ReachMainMenu();
    {
        engine::Engine::Scope scope(e());
        OwnHeroes(19);
        Press(KeyCode::Return);  // PLAY CAMPAIGN
        auto* mode =
            static_cast<WorldMapOrArcadeMenu*>(MainMenu::Instance()->worldMapOrArcadeMenu.get());
        ASSERT_TRUE(mode->MenuActive());
        EXPECT_FALSE(mode->isHardcoreAvailable) << "nineteen heroes are one too few";
        EXPECT_EQ(mode->extraUnlocksNeeded, 1);
        mode->StartHardcore();
        EXPECT_TRUE(mode->MenuActive()) << "a grey entry starts nothing";

        // The twentieth hero opens it.
        OwnHeroes(20);
        const std::vector<HeroType> owned = HeroUnlockController::GetUnlockedHeroes(false);
        ASSERT_EQ(owned.size(), 20u);
        mode->RefreshItems();
        EXPECT_TRUE(mode->isHardcoreAvailable);
        const int iron = mode->FindIndexOf("START NEW CAMPAIGN (IRONVEK MODE)");
        ASSERT_GE(iron, 0);
        while (mode->Index() < iron) Press(KeyCode::DownArrow);
        Press(KeyCode::Return);
        SaveSlotsMenu* slots = SaveSlotsMenu::Instance();
        ASSERT_TRUE(slots->open) << "a campaign needs a save slot";
        Press(KeyCode::Return);  // slot 0
        ASSERT_TRUE(DifficultyMenu::Instance()->MenuActive());
        EXPECT_EQ(DifficultyMenu::Instance()->campaignMode, CampaignMode::Hardcore);
        Press(KeyCode::Return);  // NORMAL
        ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));

        // The slot: hardcore, normal, one life and one of the owned heroes.
        ASSERT_TRUE(GameState::Current().currentWorldmapSave.has_value());
        const WorldMapProgressSaveSlot& save = *GameState::Current().currentWorldmapSave;
        EXPECT_TRUE(save.worldMapIsHardcoreCampaign);
        EXPECT_FALSE(save.worldMapIsInHardMode);
        EXPECT_EQ(save.hardcoreLives, 1);
        ASSERT_EQ(save.hardcoreModeAvailableVeks.size(), 1u);
        const HeroType lucky = save.hardcoreModeAvailableVeks[0];
        EXPECT_NE(std::find(owned.begin(), owned.end(), lucky), owned.end());
        EXPECT_TRUE(save.hardcoreModeDeadVeks.empty());
        EXPECT_TRUE(GameModeController::IsHardcoreMode());
        EXPECT_TRUE(LevelRules::Current().hardcoreMode) << "the level was placed by hardcore rules";
        EXPECT_TRUE(LevelRules::Current().inWorldMapCampaign);
        ASSERT_TRUE(PlayerProgress::Instance().saveSlots[0].has_value()) << "the slot is kept";
        EXPECT_TRUE(PlayerProgress::Instance().saveSlots[0]->worldMapIsHardcoreCampaign);

        // The lucky hero plays; his death takes the only life.
        TestMarvadiAnim* hero = nullptr;
        for (int i = 0; i < 600 && hero == nullptr; ++i) {
            Steps(1);
            if (Player* player = HeroController::GetPlayer(0)) hero = player->character.get();
        }
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->heroType, lucky);
        Steps(30);
        // Killed, and whoever takes his place (the gunmen pair's partner) too:
        // a hero may take a moment to count as dead (Andrevo's last 0.66 s).
        for (int i = 0; i < 240 && GameState::Current().currentWorldmapSave->hardcoreLives > 0;
             ++i) {
            Player* player = HeroController::GetPlayer(0);
            if (TestMarvadiAnim* h = player ? player->character.get() : nullptr;
                h != nullptr && h->health > 0)
                h->Death(0.0f, 0.0f, nullptr);
            Steps(1);
        }
        EXPECT_EQ(GameState::Current().currentWorldmapSave->hardcoreLives, 0)
            << HeroTypeName(lucky);

        // The level is lost for good: the defeat screen without "TRY AGAIN",
        // the game-over scene, and the slot deleted, on disk too.
        std::vector<std::string> defeat;  // the level-over screen, as it first shows
        for (int i = 0; i < 600 && Scene() != LevelSelectionController::GameOverScene; ++i) {
            Steps(1);
            if (LevelOverScreen* screen = LevelOverScreen::Instance();
                screen && defeat.empty() && !screen->panel.shown.empty() &&
                screen->panel.shown[0] == "MISSION FAILED!")
                defeat = screen->panel.shown;
        }
        ASSERT_EQ(Scene(), LevelSelectionController::GameOverScene);
        ASSERT_GE(defeat.size(), 2u);
        EXPECT_EQ(defeat[1], "") << "no \"TRY AGAIN\": the campaign is over";
        EXPECT_FALSE(PlayerProgress::Instance().saveSlots[0].has_value());
        EXPECT_EQ(PlayerProgress::currentWorldMapSaveSlot, -1);
    }
    Quit();
    Start();
    engine::Engine::Scope scope(e());
    EXPECT_FALSE(PlayerProgress::Instance().saveSlots[0].has_value())
        << "the progress file no longer has the slot";
}

// The banner stands a few seconds, then the main menu comes, the lost
// campaign left behind.
TEST_F(IronVekRoad, TheGameOverSceneReturnsToTheMainMenu) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    GameState& s = GameState::Current();
    s.currentWorldmapSave.emplace().worldMapIsHardcoreCampaign = true;
    s.returnToWorldMap = true;
    GameFlow::LoadLevel(LevelSelectionController::GameOverScene);
    ASSERT_TRUE(ReachScene(LevelSelectionController::GameOverScene));
    Steps(60);
    EXPECT_EQ(Scene(), LevelSelectionController::GameOverScene);
    ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
    EXPECT_FALSE(GameState::Current().currentWorldmapSave.has_value());
    EXPECT_FALSE(GameModeController::IsHardcoreMode());
}

}  // namespace
