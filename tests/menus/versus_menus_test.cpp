// The VERSUS road from the main menu, headless: each choice of the mode menu
// starts its campaign in its mode; the playlist lists the built-in toggles,
// the published versus files of the levels folder, START and back, and START
// is offered only while something is selected.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/canvas/text.hpp"
#include "hud/hud_head_gear.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "menu_game_fixture.hpp"
#include "menus/list_widgets.hpp"
#include "menus/main_menu.hpp"
#include "menus/versus_menus.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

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

// A deathmatch started from the menu plays its round: the keyboard's player
// and a bot arrive, the bot's last life ends by the player's shot, the round
// counts one win for the player, the match moves on to the second arena, and
// there the winner's head HUD wears the leader's crown.
TEST_F(VersusRoad, AMenuDeathmatchPlaysARoundAndTheWinnerLeadsInTheNextArena) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    DeathmatchCampaignModeMenu* mode = OpenVersus();
    ASSERT_NE(mode, nullptr);
    Choose(*mode, "DEATHMATCH");
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    ASSERT_EQ(LevelSelectionController::CurrentCampaignName(),
              LevelSelectionController::DefaultDeathmatch);
    HeroController::AutoJoinLocalHost();
    HeroController::AddLocalBot();
    const auto stepUntil = [this](int frames, const auto& done) {
        for (int i = 0; i < frames && !done(); ++i) Steps(1);
        return done();
    };
    ASSERT_TRUE(stepUntil(900, [] {
        return HeroController::GetPlayersAliveCount() == 2 && GameModeController::Instance() &&
               GameModeController::Instance()->levelHasStarted;
    }));
    EXPECT_EQ(GameModeController::GetPlayerRoundWins(0), 0);
    Player* bot = HeroController::GetPlayer(1);
    ASSERT_NE(bot, nullptr);
    bot->SetLives(1);
    TestMarvadiAnim* victim = bot->character.get();
    victim->Damage(victim->health + 10, DamageType::Bullet, 0.0f, 0.0f, 1,
                   HeroController::GetPlayer(0)->character.get(), victim->x, victim->y);
    ASSERT_TRUE(stepUntil(600, [] { return GameModeController::GetPlayerRoundWins(0) > 0; }));
    EXPECT_EQ(GameModeController::GetPlayerRoundWins(0), 1);
    EXPECT_EQ(GameModeController::GetPlayerRoundWins(1), 0);
    // The second arena, with both back in it.
    ASSERT_TRUE(stepUntil(1800, [this] {
        return LevelSelectionController::Current().CurrentLevelNum == 1 &&
               Scene() == LevelSceneLayout::kName && !GameModeController::IsLevelFinished();
    }));
    const auto gear = [](int p) -> HUDHeadGear* {
        Player* player = HeroController::GetPlayer(p);
        TestMarvadiAnim* hero = player ? player->character.get() : nullptr;
        return hero ? HUDHeadGear::Of(*hero) : nullptr;
    };
    ASSERT_TRUE(stepUntil(900, [&] { return gear(0) && gear(1); }));
    Steps(2);
    EXPECT_EQ(GameModeController::GetPlayerRoundWins(0), 1) << "the wins outlive the arena";
    EXPECT_TRUE(gear(0)->kingSprite->gameObject().activeSelf()) << "the winner leads";
    EXPECT_FALSE(gear(1)->kingSprite->gameObject().activeSelf());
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
