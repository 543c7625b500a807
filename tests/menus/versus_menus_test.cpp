// The VERSUS road from the main menu, headless: each choice of the mode menu
// starts its campaign in its mode; the playlist lists the built-in toggles,
// the published versus files of the levels folder, START and back, and START
// is offered only while something is selected.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/canvas/text.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "menu_game_fixture.hpp"
#include "menus/list_widgets.hpp"
#include "menus/main_menu.hpp"
#include "menus/versus_menus.hpp"
#include "rules/game_mode_controller.hpp"

namespace {

using engine::KeyCode;

class VersusRoad : public MenuGame {
  protected:
    // Moves the highlight of `menu` down onto the item `name` and accepts it.
    void Choose(Menu& menu, const std::string& name) {
        for (int i = 0; i < 12 && menu.GetSelectedItem() && menu.GetSelectedItem()->name != name;
             ++i)
            Press(KeyCode::DownArrow);
        ASSERT_NE(menu.GetSelectedItem(), nullptr);
        ASSERT_EQ(menu.GetSelectedItem()->name, name);
        Press(KeyCode::Return);
    }
    DeathmatchCampaignModeMenu* OpenVersus() {
        MainMenu* main = MainMenu::Instance();
        EXPECT_NE(main, nullptr);
        if (!main) return nullptr;
        // The entry stands third, behind the two first configured items.
        EXPECT_EQ(main->FindIndexOf("Versus"), 2);
        Choose(*main, "Versus");
        auto* mode = e().FindObjectOfType<DeathmatchCampaignModeMenu>();
        EXPECT_TRUE(mode && mode->MenuActive());
        EXPECT_FALSE(main->MenuActive());
        return mode;
    }
};

TEST_F(VersusRoad, EachModeChoiceStartsItsCampaignInItsMode) {
    struct Case {
        const char* item;
        std::vector<std::string> campaigns;  // either may be drawn
    };
    const Case cases[] = {
        {"DEATHMATCH", {"DefaultDeathmatch"}},
        {"RACE", {"DefaultRace"}},
        {"DEATHMATCH AND RACE", {"DefaultDeathmatch", "DefaultRace"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ReachMainMenu();
        engine::Engine::Scope scope(e());
        DeathmatchCampaignModeMenu* mode = OpenVersus();
        ASSERT_NE(mode, nullptr);
        Choose(*mode, c.item);
        ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
        const std::string name = LevelSelectionController::CurrentCampaignName();
        EXPECT_NE(std::find(c.campaigns.begin(), c.campaigns.end(), name), c.campaigns.end())
            << name;
        EXPECT_EQ(GameModeController::GetGameMode(),
                  name == "DefaultRace" ? GameMode::Race : GameMode::DeathMatch);
        EXPECT_EQ(LevelSelectionController::Current().CurrentLevelNum, 0);
        // The round plays the campaign's first level: an arena, or the course.
        EXPECT_EQ(LevelSelectionController::GetCurrentCampaignLength(),
                  name == "DefaultRace" ? 1 : 2);
        GameFlow::ReturnToMainMenu();
    }
}

TEST_F(VersusRoad, BackLeavesTheModeMenuForTheMainMenu) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    DeathmatchCampaignModeMenu* mode = OpenVersus();
    ASSERT_NE(mode, nullptr);
    Choose(*mode, "BACK");
    EXPECT_FALSE(mode->MenuActive());
    EXPECT_TRUE(MainMenu::Instance()->MenuActive());
    EXPECT_EQ(Scene(), LevelSelectionController::MainMenuScene);
}

class VersusPlaylist : public VersusRoad {
  protected:
    VersusPlaylist() {
        // Two published versus files that are no campaigns at all: they list
        // and toggle, and their headers stay empty.
        const auto levels = tmp.path() / "Levels";
        std::filesystem::create_directories(levels);
        for (const char* n : {"beta", "alpha"})
            std::ofstream(levels / (std::string(n) + ".qzd")) << "x";
    }
    DeathmatchLevelSelectMenu* Open() {
        DeathmatchCampaignModeMenu* mode = OpenVersus();
        if (!mode) return nullptr;
        Choose(*mode, "CHOOSE CAMPAIGNS");
        return mode->levelSelectMenu.get();
    }
    static std::vector<std::string> Names(const Menu& m) {
        std::vector<std::string> names;
        for (const MenuBarItem& item : m.masterItems) names.push_back(item.name);
        return names;
    }
};

TEST_F(VersusPlaylist, ListsTheBuiltInTogglesThenTheFilesAndStartsOnlyWithASelection) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    DeathmatchLevelSelectMenu* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->MenuActive());
    EXPECT_EQ(Names(*list),
              (std::vector<std::string>{"RACE", "DEATHMATCH", "alpha", "beta", "START", "BACK"}));
    // Both built-in toggles start selected and white, the files unselected
    // and grey.
    const std::vector<bool> selected = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* ui = list->items[static_cast<std::size_t>(i)].get();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(list->ToggleSelected(i), selected[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(ui->color().g, selected[static_cast<std::size_t>(i)] ? 1.0f : 0.5f);
        auto* checker = ui->itemText->GetComponent<SelectChecker>();
        ASSERT_NE(checker, nullptr);
        EXPECT_EQ(checker->Selected(), selected[static_cast<std::size_t>(i)]);
    }
    const int start = list->FindIndexOf("START");
    EXPECT_TRUE(list->itemEnabled[static_cast<std::size_t>(start)]);
    // Both built-in toggles off, no file: START is disabled.
    Press(KeyCode::Return);  // RACE
    Choose(*list, "DEATHMATCH");
    EXPECT_FALSE(list->ToggleSelected(0));
    EXPECT_FALSE(list->ToggleSelected(1));
    EXPECT_FALSE(list->itemEnabled[static_cast<std::size_t>(start)]);
    // One file selected enables it again.
    Choose(*list, "alpha");
    EXPECT_TRUE(list->ToggleSelected(2));
    EXPECT_TRUE(list->items[2]->itemText->GetComponent<SelectChecker>()->Selected());
    EXPECT_TRUE(list->itemEnabled[static_cast<std::size_t>(start)]);
    // The unreadable file has no header: the texts stay empty; its start falls
    // back to a built-in campaign rather than playing nothing.
    EXPECT_EQ(list->nameText->text(), "");
    list->ToggleDefaultRaceCampaign();
    Choose(*list, "START");
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    EXPECT_EQ(LevelSelectionController::CurrentCampaignName(), "DefaultRace");
    EXPECT_EQ(GameModeController::GetGameMode(), GameMode::Race);
}

TEST(VersusPlaylistName, LongNamesAreCutAfterThirtyTwoCharacters) {
    const std::string n35(35, 'a');
    const std::string n36 = std::string(32, 'b') + "cdef";
    EXPECT_EQ(DeathmatchLevelSelectMenu::ShownName(n35), n35);
    EXPECT_EQ(DeathmatchLevelSelectMenu::ShownName(n36), std::string(32, 'b') + "...");
}

}  // namespace
