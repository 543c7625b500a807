// The menus as the game runs them, headless: the main menu opens after the
// start-up, waits three seconds, and the keyboard walks it into a level; the
// pause menu there asks before it leaves for the main menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/game_flow.hpp"
#include "flow/pause_controller.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "menu_game_fixture.hpp"
#include "menus/campaign_menus.hpp"
#include "menus/main_menu.hpp"
#include "menus/menu_progress.hpp"
#include "menus/pause_menu.hpp"
#include "menus/save_slots_menu.hpp"
#include "persistence/platform/platform.hpp"
#include "persistence/player_progress.hpp"
#include "players/hero_controller.hpp"

namespace {

using engine::KeyCode;
using MenuRoad = MenuGame;

TEST_F(MenuRoad, TheMainMenuWaitsThenStartsTheArcadeCampaign) {
    ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
    engine::Engine::Scope scope(e());
    MainMenu* menu = MainMenu::Instance();
    ASSERT_NE(menu, nullptr);
    // Presses in the first three seconds do nothing.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(menu->Index(), 0);
    EXPECT_FALSE(menu->MenuActive());
    Steps(200);
    ASSERT_TRUE(menu->MenuActive());
    Press(KeyCode::DownArrow);
    ASSERT_EQ(menu->GetSelectedItem()->name, "START ARCADE CAMPAIGN ^");
    Press(KeyCode::Return);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    EXPECT_EQ(LevelSelectionController::CurrentCampaignName(),
              LevelSelectionController::OfflineCampaign);

    // Escape pauses; the pause menu of a one-player offline level offers no
    // drop-out; leaving asks first, and "NO" comes back to the pause menu.
    Steps(60);
    Press(KeyCode::Escape);
    ASSERT_EQ(PauseController::Status(), PauseStatus::MenuPause);
    PauseMenu* pause = PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->MenuActive());
    std::vector<std::string> names;
    for (const MenuBarItem& item : pause->masterItems) names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"RESUME", "RESTART LEVEL", "OPEN TO ONLINE PLAYERS",
                                               "OPTIONS", "RETURN TO MAIN MENU"}));
    Press(KeyCode::UpArrow);
    Press(KeyCode::Return);
    ASSERT_FALSE(pause->MenuActive()) << "the popup asks";
    EXPECT_EQ(PauseController::Status(), PauseStatus::ConfirmationPause);
    Press(KeyCode::P);
    EXPECT_EQ(PauseController::Status(), PauseStatus::ConfirmationPause)
        << "the pause keys wait for the answer";
    Press(KeyCode::Return);
    EXPECT_TRUE(pause->MenuActive()) << "the question opens on NO, which returns to the pause menu";
    EXPECT_EQ(pause->Index(), 0);
    EXPECT_EQ(PauseController::Status(), PauseStatus::MenuPause);
    Press(KeyCode::UpArrow);
    Press(KeyCode::Return);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);  // YES
    ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
    EXPECT_EQ(PauseController::Status(), PauseStatus::UnPaused);
}

// The player who opened the pause menu drops out of the level: he takes the
// menu with him, closed and answering to nobody, and the game plays on.
TEST_F(MenuRoad, APlayerWhoDropsOutWhileHoldingThePauseMenuClosesIt) {
    ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
    engine::Engine::Scope scope(e());
    Steps(200);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);  // START ARCADE CAMPAIGN
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(60);
    Press(KeyCode::Escape);
    ASSERT_EQ(PauseController::Status(), PauseStatus::MenuPause);
    PauseMenu* pause = PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->MenuActive());
    const int pauser = PauseController::PausedByController();
    ASSERT_EQ(pause->ControlledByControllerID(), pauser);
    int slot = -1;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (HeroController::IsPlaying(p) && Slots().playerControllerIDs[p] == pauser) slot = p;
    ASSERT_GE(slot, 0);
    HeroController::Dropout(slot, true);
    EXPECT_FALSE(pause->MenuActive());
    EXPECT_EQ(pause->ControlledByControllerID(), -1);
    EXPECT_EQ(PauseController::Status(), PauseStatus::UnPaused);
}

TEST_F(MenuRoad, AReachedLevelIsOfferedByTheContinueMenu) {
    ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
    engine::Engine::Scope scope(e());
    Steps(200);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);  // START ARCADE CAMPAIGN
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    // The first level is won: the arcade goes on from the second.
    ASSERT_TRUE(WinLevel());
    GameFlow::ReturnToMainMenu();
    ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
    Steps(200);
    MainMenu* menu = MainMenu::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_GE(menu->FindIndexOf("CONTINUE ARCADE CAMPAIGN ^"), 0);
    EXPECT_LT(menu->FindIndexOf("START ARCADE CAMPAIGN ^"), 0);

    Press(KeyCode::Return);     // PLAY CAMPAIGN
    Press(KeyCode::DownArrow);  // past START NEW CAMPAIGN
    Press(KeyCode::Return);     // ARCADE MODE
    Press(KeyCode::Return);     // NORMAL
    ContinueMenu* cont = ContinueMenu::Instance();
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(cont->open);
    EXPECT_EQ(cont->startingLevel, 1) << "where the player stopped";
    Press(KeyCode::RightArrow);
    EXPECT_EQ(cont->startingLevel, 0) << "past the highest reached level it wraps";
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(cont->startingLevel, 1);
    Press(KeyCode::Return);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    EXPECT_EQ(GameState::Current().levelNumber, 1);
}

// A campaign in a save slot: a new one in slot 1 starts at level one, a won
// level is kept in the slot, and the next start continues there.
TEST_F(MenuRoad, ASaveSlotsCampaignContinuesAfterARestart) {
    ReachMainMenu();
    {
        engine::Engine::Scope scope(e());
        Press(KeyCode::Return);  // PLAY CAMPAIGN
        auto* mode = MainMenu::Instance()->worldMapOrArcadeMenu.get();
        ASSERT_EQ(mode->GetSelectedItem()->name, "START NEW CAMPAIGN")
            << "no slot is used yet, so there is nothing to continue";
        Press(KeyCode::Return);
        SaveSlotsMenu* slots = SaveSlotsMenu::Instance();
        ASSERT_NE(slots, nullptr);
        ASSERT_TRUE(slots->open);
        EXPECT_EQ(slots->index, 0);
        Press(KeyCode::LeftArrow);
        EXPECT_EQ(slots->index, 4) << "left from the first slot wraps to the last";
        Press(KeyCode::RightArrow);
        Press(KeyCode::RightArrow);
        EXPECT_EQ(slots->index, 1);
        Press(KeyCode::Return);
        EXPECT_FALSE(slots->open);
        EXPECT_TRUE(std::filesystem::exists(tmp.path() / "Saves/Slot Thumbnails/Slot1.png"))
            << "a new campaign writes its slot's default thumbnail at once";
        ASSERT_TRUE(DifficultyMenu::Instance()->MenuActive());
        Press(KeyCode::DownArrow);
        Press(KeyCode::Return);  // HARD
        PlayOffline();
        ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
        EXPECT_EQ(GameState::Current().levelNumber, 0);
        EXPECT_TRUE(GameState::HardMode());
        EXPECT_EQ(PlayerProgress::currentWorldMapSaveSlot, 1);

        // The first level is won: the campaign goes on to the second.
        ASSERT_TRUE(MoveOnToLevel(1));
    }
    Quit();

    Start();
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    Press(KeyCode::Return);  // PLAY CAMPAIGN
    auto* mode = MainMenu::Instance()->worldMapOrArcadeMenu.get();
    ASSERT_EQ(mode->GetSelectedItem()->name, "CONTINUE CAMPAIGN");
    Press(KeyCode::Return);
    SaveSlotsMenu* slots = SaveSlotsMenu::Instance();
    ASSERT_TRUE(slots->open);
    SaveSlotUI& entry = *slots->slots[1];
    // One of the sixteen campaign levels is liberated: 6.25 %, shown whole.
    EXPECT_EQ(entry.progressText->text(), "6%");
    EXPECT_EQ(entry.lastAreaLiberated->text(), "LEVEL 2");
    EXPECT_EQ(entry.difficulty->text(), "HARD");
    EXPECT_FALSE(slots->slots[0]->progressText->gameObject().activeSelf()) << "slot 0 is empty";
    Press(KeyCode::Return);
    EXPECT_TRUE(slots->open) << "an empty slot cannot be continued";
    Press(KeyCode::RightArrow);
    Press(KeyCode::Return);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    EXPECT_EQ(GameState::Current().levelNumber, 1) << "the slot continues on level two";
    EXPECT_TRUE(GameState::HardMode());
    EXPECT_EQ(MenuProgress::LastFinishedLevelOffline(), 0)
        << "the slot's levels are not the arcade's";
    // There is no world map to return to yet.
    Steps(60);
    Press(KeyCode::Escape);
    ASSERT_NE(PauseMenu::Instance(), nullptr);
    std::vector<std::string> names;
    for (const MenuBarItem& item : PauseMenu::Instance()->masterItems) names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"RESUME", "RESTART LEVEL", "OPEN TO ONLINE PLAYERS",
                                               "OPTIONS", "RETURN TO MAIN MENU"}));
}

// The arcade's reached levels are kept in the progress file.
TEST_F(MenuRoad, TheArcadesReachedLevelSurvivesARestart) {
    ReachMainMenu();
    {
        engine::Engine::Scope scope(e());
        Press(KeyCode::DownArrow);
        Press(KeyCode::Return);  // START ARCADE CAMPAIGN
        PlayOffline();
        ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
        ASSERT_TRUE(WinLevel());
        ASSERT_TRUE(WinLevel());
    }
    Quit();
    // A save killed before its rename left its temporary file; the start
    // removes it.
    const std::filesystem::path stale = tmp.path() / "Saves/.progress.sav.tmp-999999999-0";
    std::ofstream(stale) << "half a save";
    Start();
    ReachMainMenu();
    EXPECT_FALSE(std::filesystem::exists(stale));
    engine::Engine::Scope scope(e());
    EXPECT_EQ(MenuProgress::LastFinishedLevelOffline(), 2);
    // Each won level records the number of the level after it.
    EXPECT_EQ(MenuProgress::CompletedArcadeMissions(), (std::vector<int>{1, 2}));
    EXPECT_GE(MainMenu::Instance()->FindIndexOf("CONTINUE ARCADE CAMPAIGN ^"), 0);
}

// The start-up and then the main menu tell the platform what the player does, in the game's
// language (the English bank's "PRESENCE_PLAYING").
TEST_F(MenuRoad, TheMainMenuSetsThePresenceInTheGamesLanguage) {
    struct Recording : Utility::Platforms::DesktopPlatform {
        void SetPresenceText(int userId, const std::string& status, const std::string& key,
                             const std::string&) override {
            seen->push_back(std::to_string(userId) + " " + key + " " + status);
        }
        std::vector<std::string>* seen = nullptr;
    };
    std::vector<std::string> seen;
    auto recording = std::make_unique<Recording>();
    recording->seen = &seen;
    Utility::Platforms::Platform::Reset(std::move(recording));
    ReachMainMenu();
    Utility::Platforms::Platform::Reset();
    // Once by the start-up scene, once by the main menu.
    EXPECT_EQ(seen, (std::vector<std::string>{"-1 PRESENCE_PLAYING PLAYING",
                                              "-1 PRESENCE_PLAYING PLAYING"}));
}

// The menus are heard: the title lands with its impact, a moving highlight
// drums low, a chosen item drums higher.
TEST_F(MenuRoad, TheMenusDrumAsThePlayerMovesAndChooses) {
    ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
    // Each sound that starts, in order (a source playing on from the frame
    // before is not heard again).
    std::vector<std::string> heard;
    std::set<const engine::AudioSource*> before;
    auto listen = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            std::set<const engine::AudioSource*> now;
            for (auto* source : e().FindObjectsOfType<engine::AudioSource>()) {
                if (!source->isPlaying() || !source->clip() ||
                    source->clip()->name().rfind("menu_", 0) != 0)
                    continue;
                now.insert(source);
                if (!before.contains(source)) heard.push_back(source->clip()->name());
            }
            before = std::move(now);
        }
    };
    listen(200);
    e().Service<engine::InputSystem>().script().PressKey(KeyCode::DownArrow, 1);
    listen(20);
    e().Service<engine::InputSystem>().script().PressKey(KeyCode::DownArrow, 1);
    listen(20);
    e().Service<engine::InputSystem>().script().PressKey(KeyCode::Return, 1);  // OPTIONS
    listen(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"menu_impact", "menu_drum_move", "menu_drum_move",
                                               "menu_drum_act"}));
}

}  // namespace
