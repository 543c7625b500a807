// The choice after a mode start, in the running game: PLAY OFFLINE or HOST
// ONLINE, offline first, up and down wrapping; offline plays the level, cancel
// returns to the main menu, and a start that plays offline only (or a game
// that cannot host) never shows it.

#include <gtest/gtest.h>

#include "engine/ui/canvas/text.hpp"
#include "localisation/localised.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "menu_game_fixture.hpp"
#include "menus/main_menu.hpp"
#include "menus/make_online_menu.hpp"
#include "menus/online_or_offline_menu.hpp"
#include "net/connect.hpp"

namespace {

using engine::KeyCode;

struct OnlineOrOffline : MenuGame {
    void SetUp() override { ReachMainMenu(); }
    OnlineOrOfflineMenu* Choice() { return OnlineOrOfflineMenu::Instance(); }
    // START ARCADE CAMPAIGN, the second entry of a fresh main menu.
    void StartArcade() {
        MainMenu* m = MainMenu::Instance();
        ASSERT_NE(m, nullptr);
        Press(KeyCode::DownArrow);
        ASSERT_EQ(m->GetSelectedItem()->name, "START ARCADE CAMPAIGN ^");
        Press(KeyCode::Return);
    }
};

TEST_F(OnlineOrOffline, OpensOnOfflineWrapsBothWaysAndOfflinePlaysTheLevel) {
    engine::Engine::Scope scope(e());
    StartArcade();
    OnlineOrOfflineMenu* choice = Choice();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->isOpen);
    EXPECT_TRUE(choice->MenuActive());
    EXPECT_FALSE(MainMenu::Instance()->MenuActive());
    ASSERT_EQ(choice->items.size(), 2u);
    EXPECT_EQ(choice->items[0]->text(), "PLAY OFFLINE");
    EXPECT_EQ(choice->items[1]->text(), "HOST ONLINE");
    EXPECT_EQ(choice->numSelections, 2);
    Steps(120);
    EXPECT_EQ(Scene(), LevelSelectionController::MainMenuScene) << "the choice waits";

    // Two rows: up from offline wraps to online, down from online back.
    const struct {
        KeyCode key;
        int index;
        bool offline;
    } steps[] = {{KeyCode::UpArrow, 1, false},
                 {KeyCode::DownArrow, 0, true},
                 {KeyCode::DownArrow, 1, false},
                 {KeyCode::DownArrow, 0, true}};
    for (const auto& s : steps) {
        Press(s.key);
        EXPECT_EQ(choice->selectionIndex(), s.index);
        EXPECT_EQ(choice->playOffline, s.offline);
    }
    Press(KeyCode::Return);
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    EXPECT_EQ(LevelSelectionController::CurrentCampaignName(),
              LevelSelectionController::OfflineCampaign);
    EXPECT_TRUE(Connect::IsOffline()) << "offline play opens no room";
}

TEST_F(OnlineOrOffline, CancelReturnsToTheMainMenuWhichStartsAgain) {
    engine::Engine::Scope scope(e());
    StartArcade();
    ASSERT_TRUE(Choice()->isOpen);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Choice()->isOpen);
    EXPECT_FALSE(Choice()->MenuActive());
    MainMenu* m = MainMenu::Instance();
    ASSERT_TRUE(m->MenuActive());
    Steps(60);
    EXPECT_EQ(Scene(), LevelSelectionController::MainMenuScene);
    // Up and down move the main menu again, and the start offers the choice
    // once more.
    ASSERT_EQ(m->GetSelectedItem()->name, "START ARCADE CAMPAIGN ^");
    Press(KeyCode::Return);
    ASSERT_TRUE(Choice()->isOpen);
    PlayOffline();
    EXPECT_TRUE(ReachScene(LevelSceneLayout::kName));
}

// Where online play is not offered the choice never shows: the level loads
// at once.
TEST_F(OnlineOrOffline, IsSkippedForAnOfflineOnlyStartAndWhereTheGameCannotHost) {
    const struct {
        const char* what;
        bool onlineAvalable;
        bool hooks;
    } cases[] = {{"a start that plays offline only", false, true},
                 {"a game without a network to host on", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Quit();
        Start();
        ReachMainMenu();
        engine::Engine::Scope scope(e());
        if (!c.hooks) MakeOnlineMenu::SetHooks({});
        MainMenu::PrepareArcade(false, true);
        MainMenu::TransitionToOnlineOrOffline(c.onlineAvalable);
        ASSERT_NE(Choice(), nullptr);
        EXPECT_FALSE(Choice()->isOpen);
        EXPECT_FALSE(Choice()->MenuActive());
        EXPECT_TRUE(ReachScene(LevelSceneLayout::kName));
    }
}

}  // namespace
