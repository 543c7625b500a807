// Back to a fresh main menu from anywhere: whichever screen is up goes back
// through its own way there, a load under way towards a level is marked as
// failed, and a lost connection tells the player before the main menu opens.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/net/local_network.hpp"
#include "flow/game_flow.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "menu_game_fixture.hpp"
#include "menus/main_menu.hpp"
#include "net/connect.hpp"
#include "persistence/platform/platform.hpp"
#include "players/hero_controller.hpp"
#include "scenes/loading_screen.hpp"
#include "scenes/mission_screen.hpp"
#include "session/session_setup.hpp"

namespace {

using engine::KeyCode;

class FreshMainMenu : public MenuGame {
  public:
    // The table's screens open through these.
    using MenuGame::e;
    using MenuGame::PlayOffline;
    using MenuGame::Press;
    using MenuGame::ReachScene;
    using MenuGame::Steps;

  protected:
    // Counts the main menu scene's loads from now on.
    void CountMainMenuLoads() {
        mainMenuLoads = 0;
        e().sceneLoaded.Add(this, 0, [this](engine::SceneInfo scene, engine::LoadSceneMode) {
            if (scene.name == LevelSelectionController::MainMenuScene) ++mainMenuLoads;
        });
    }
    void TearDown() override { e().sceneLoaded.Remove(this, 0); }
    int mainMenuLoads = 0;
};

struct FromScreen {
    const char* name;
    // Brings the game, standing on the main menu, to the screen.
    std::function<void(FreshMainMenu&)> open;
    // True once the screen is up.
    std::function<bool()> isUp;
};

TEST_F(FreshMainMenu, EveryBuiltScreenGoesBackToOneFreshMainMenu) {
    const std::vector<FromScreen> screens = {
        {"the main menu", [](FreshMainMenu&) {}, [] { return MainMenu::Instance() != nullptr; }},
        {"a running level",
         [](FreshMainMenu& t) {
             t.Press(KeyCode::DownArrow);
             t.Press(KeyCode::Return);  // START ARCADE CAMPAIGN
             t.PlayOffline();
             ASSERT_TRUE(t.ReachScene(LevelSceneLayout::kName));
         },
         [] { return HeroController::InstanceExists() && MainMenu::Instance() == nullptr; }},
        {"the mission screen",
         [](FreshMainMenu& t) {
             MissionScreenController::SetVariables("", WeatherType::Burning, RainType::NoChange);
             t.e().LoadScene("MissionScreenBurningJungle");
             t.Steps(2);
         },
         [] {
             return MissionScreenController::Instance() != nullptr &&
                    !HeroController::InstanceExists();
         }},
    };
    for (const FromScreen& s : screens) {
        SCOPED_TRACE(s.name);
        Quit();
        Start();
        ReachMainMenu();
        engine::Engine::Scope scope(e());
        s.open(*this);
        ASSERT_TRUE(s.isUp());
        CountMainMenuLoads();
        EXPECT_TRUE(GameFlow::GoBackToFreshMainMenuFromAnywhere());
        ASSERT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
        Steps(30);
        EXPECT_EQ(mainMenuLoads, 1) << "one fresh main menu";

        EXPECT_NE(MainMenu::Instance(), nullptr);
        TearDown();
    }
}

// With no screen to ask, a scene load under way is what is left: one towards a
// level is marked as failed, one towards the main menu (in any case) goes there
// already; with no load either there is nothing to do.
TEST(FreshMainMenuWhileLoading, ALoadTowardsALevelFailsAndOneTowardsTheMainMenuIsLeftAlone) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    // The routine runs while the scene "Level" is being built: its load is
    // under way.
    bool answer = false;
    bool loading = false;
    e.RegisterScene("Level", [&](engine::Engine&) {
        loading = SceneLoader::IsSceneLoading();
        answer = GameFlow::GoBackToFreshMainMenuFromAnywhere();
    });
    e.RegisterScene(LevelSelectionController::MainMenuScene, [](engine::Engine&) {});
    struct Case {
        const char* target;
        bool answer;
        bool failed;
    };
    for (const Case& c : {Case{"Level", true, true}, Case{"MainMenu", false, false},
                          Case{"mainmenu", false, false}}) {
        SCOPED_TRACE(c.target);
        LoadingScreen::ErrorWhileLoading() = false;
        LoadingScreen::SceneLoadingName() = c.target;
        SceneLoader::LoadScene("Level");
        e.Step();
        ASSERT_TRUE(loading);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(LoadingScreen::ErrorWhileLoading(), c.failed);
    }
    LoadingScreen::ErrorWhileLoading() = false;
    LoadingScreen::SceneLoadingName() = "Level";
    ASSERT_FALSE(SceneLoader::IsSceneLoading());
    EXPECT_FALSE(GameFlow::GoBackToFreshMainMenuFromAnywhere()) << "nothing to act on";
    EXPECT_FALSE(LoadingScreen::ErrorWhileLoading());
}

// A lost connection with no screen of its own to handle it: the player is told
// (an Ok dialog, "ERROR_NETWORK_DISCONNECT" in the player's language) and the
// mission screen goes back to the main menu.
TEST_F(FreshMainMenu, ALostConnectionTellsThePlayerAndEndsOnTheMainMenu) {
    struct Recording : Utility::Platforms::DesktopPlatform {
        void SystemDialog(const std::string& message, int type) override {
            seen->push_back(std::to_string(type) + " " + message);
        }
        std::vector<std::string>* seen = nullptr;
    };
    std::vector<std::string> seen;
    auto recording = std::make_unique<Recording>();
    recording->seen = &seen;
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    MissionScreenController::SetVariables("", WeatherType::Burning, RainType::NoChange);
    e().LoadScene("MissionScreenBurningJungle");
    Steps(2);
    ASSERT_NE(MissionScreenController::Instance(), nullptr);
    // The session's hooks as a network game installs them.
    if (!e().FindService<engine::net::LocalNetwork>())
        e().AddService(engine::net::CreateEnetNetwork());
    session::InstallLanSession({});
    ASSERT_TRUE(Connect::Hooks().connectionLost);
    Utility::Platforms::Platform::Reset(std::move(recording));
    Connect::Hooks().connectionLost();
    Utility::Platforms::Platform::Reset();
    EXPECT_EQ(seen, (std::vector<std::string>{"0 THE NETWORK CONNECTION WAS LOST."}));
    EXPECT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
}

}  // namespace
