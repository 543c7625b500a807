// A menu takes a key as soon as it is drawn, held back only by the menus'
// shared debounce: opening a menu pushes the last input 0.1 s ahead, and a
// direction needs 0.2 s since the last input. So a direction held from the
// frame a menu opens moves its highlight once within 0.3 s, on the main menu
// when the game starts, in the pause menu, and on the main menu after ten
// seconds of play in a level (the shared clock of the last key must not hold
// the new menu back for seconds).

#include <gtest/gtest.h>

#include "flow/pause_controller.hpp"
#include "menu_game_fixture.hpp"
#include "menus/main_menu.hpp"
#include "menus/pause_menu.hpp"

namespace {

using engine::KeyCode;

class MenuFirstFrame : public MenuGame {
  protected:
    // Holds Down for 20 frames (a third of a second) from the frame `menu`
    // takes input, then answers how far the highlight moved.
    int MovesWithinAThirdOfASecond(Menu& menu) {
        const int before = menu.Index();
        e().Service<engine::InputSystem>().script().PressKey(KeyCode::DownArrow, 20);
        Steps(20);
        return menu.Index() - before;
    }
    // Steps one frame at a time until the main menu takes input (at most ten
    // seconds).
    MainMenu* WaitForTheMainMenu() {
        for (int i = 0; i < 600; ++i) {
            MainMenu* menu = MainMenu::Instance();
            if (menu != nullptr && menu->MenuActive()) return menu;
            e().Step();
        }
        return nullptr;
    }
};

TEST_F(MenuFirstFrame, AMenuTakesAKeyWithinItsDebounceOfOpening) {
    ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
    engine::Engine::Scope scope(e());
    MainMenu* menu = WaitForTheMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MovesWithinAThirdOfASecond(*menu), 1) << "the main menu at start";

    // Into the campaign's first level, ten seconds of play there.
    Press(KeyCode::UpArrow);
    Press(KeyCode::Return);  // START ARCADE CAMPAIGN
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(600);
    e().Service<engine::InputSystem>().script().PressKey(KeyCode::Escape, 1);
    for (int i = 0; i < 5 && PauseController::Status() != PauseStatus::MenuPause; ++i) e().Step();
    ASSERT_EQ(PauseController::Status(), PauseStatus::MenuPause);
    PauseMenu* pause = PauseMenu::Instance();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->MenuActive());
    EXPECT_EQ(MovesWithinAThirdOfASecond(*pause), 1) << "the pause menu";

    GameFlow::ReturnToMainMenu();
    ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
    menu = WaitForTheMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MovesWithinAThirdOfASecond(*menu), 1) << "the main menu after a level";
}

}  // namespace
