#pragma once
// The game as it runs for the menus' tests: headless, on a data folder of the
// test's own, started again as a new process would start (nothing of the
// earlier run kept in memory), with the keyboard pressed through the input
// script.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "flow/game_flow.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "menus/online_or_offline_menu.hpp"
#include "persistence/player_options.hpp"
#include "persistence/player_progress.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "test_support.hpp"

class MenuGame : public testing::Test {
  protected:
    MenuGame() {
        options.headless = true;
        options.renderer = "null";
        options.dataDir = tmp.path().string();
        Start();
    }
    ~MenuGame() override { Quit(); }
    // A start of the game on the test's data folder, as a new process reads
    // it: nothing of an earlier run stays in memory.
    void Start() {
        ForgetRecords();
        game = std::make_unique<app::GameApp>(options);
    }
    void Quit() {
        game.reset();
        ForgetRecords();
    }
    static void ForgetRecords() {
        engine::Engine scratch;
        engine::Engine::Scope scope(scratch);
        PlayerProgress::Forget();
        PlayerOptions::Forget();
    }
    // Steps to the main menu and past its three seconds.
    void ReachMainMenu() {
        ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
        Steps(200);
    }
    engine::Engine& e() { return game->engine(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) e().Step();
    }
    // Presses a key and lets the menus take it.
    void Press(engine::KeyCode k) {
        e().Service<engine::InputSystem>().script().PressKey(k, 1);
        Steps(20);
    }
    std::string Scene() { return e().ActiveScene().name; }
    // After a mode start that offers online play: the choice stands open on
    // PLAY OFFLINE, and accepting it goes on to the level.
    void PlayOffline() {
        engine::Engine::Scope scope(e());
        OnlineOrOfflineMenu* choice = OnlineOrOfflineMenu::Instance();
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(choice->isOpen) << "the mode start offers online play";
        ASSERT_EQ(choice->selectionIndex(), OnlineOrOfflineMenu::kOffline);
        Steps(10);  // a screen that has just opened lets a press pass for 0.1 s
        Press(engine::KeyCode::Return);
    }
    // The campaign moves on to `level`, as a won level does; true once the
    // level scene runs it.
    bool MoveOnToLevel(int level) {
        GameState::Current().levelNumber = level;
        GameFlow::LoadLevel(LevelSceneLayout::kName);
        Steps(120);
        return Scene() == LevelSceneLayout::kName;
    }
    // Wins the level being played: the level ends in success, everyone is
    // ready on the level-over screen, and the next level runs.
    bool WinLevel() {
        const int next = LevelSelectionController::Current().CurrentLevelNum + 1;
        GameModeController::LevelFinish(LevelResult::Success);
        for (int i = 0; i < 900 && (GameModeController::IsLevelFinished() ||
                                    GameState::Current().levelNumber != next);
             ++i) {
            GameModeController::SendReady();
            e().Step();
        }
        Steps(120);
        return Scene() == LevelSceneLayout::kName && GameState::Current().levelNumber == next;
    }
    // Steps until the scene is `name` (at most ten seconds of frames).
    bool ReachScene(const std::string& name) {
        for (int i = 0; i < 600 && Scene() != name; ++i) e().Step();
        return Scene() == name;
    }

    testing_support::TempFolder tmp;
    app::Options options;
    std::unique_ptr<app::GameApp> game;
};
