// The mouse cursor shows while a menu takes input and hides in play.
#include <gtest/gtest.h>

#include "flow/pause_controller.hpp"
#include "map/level_scene.hpp"
#include "menu_game_fixture.hpp"
#include "menus/main_menu.hpp"
#include "menus/show_mouse_controller.hpp"

namespace {

using engine::KeyCode;
using MouseCursor = MenuGame;

TEST_F(MouseCursor, ShowsInTheMenusAndTheirPauseNotInPlay) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    EXPECT_TRUE(ShowMouseController::Visible()) << "the main menu";
    // The row is highlighted by its name rather than by key presses, so the test does not depend
    // on where it sits in the menu.
    MainMenu::Instance()->highlightIndex =
        MainMenu::Instance()->FindIndexOf("START ARCADE CAMPAIGN ^");
    Press(KeyCode::Return);
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(60);
    EXPECT_FALSE(ShowMouseController::Visible()) << "in play";
    Press(KeyCode::Escape);
    // Without a real pause the next check would not be about the pause menu, so the test stops
    // here.
    ASSERT_EQ(PauseController::Status(), PauseStatus::MenuPause);
    EXPECT_TRUE(ShowMouseController::Visible()) << "the pause menu";
    Press(KeyCode::Escape);
    // Also the baseline for the forced cursor: hidden here, so showing below comes from the force
    // alone.
    EXPECT_FALSE(ShowMouseController::Visible()) << "back in play";
    // A forced cursor stays in play until it is released.
    ShowMouseController::SetForceMouse(true);
    Steps(2);
    EXPECT_TRUE(ShowMouseController::Visible());
    ShowMouseController::SetForceMouse(false);
    // Frames run after the release too, so the check sees the cursor as play leaves it.
    Steps(2);
    EXPECT_FALSE(ShowMouseController::Visible());
}

}  // namespace
