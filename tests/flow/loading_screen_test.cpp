// The loading screen of a peer in a network game: when the game ends while the
// next scene loads, the peer is taken to the main menu once that scene has
// opened; without such an end it stays in the scene it loaded.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "map/level_selection.hpp"
#include "menus/menu.hpp"
#include "net/connect.hpp"
#include "peer_group.hpp"
#include "rules/game_state.hpp"
#include "scenes/loading_screen.hpp"
#include "session/session_layer.hpp"

namespace {

constexpr const char* kTarget = "Target";

// Peer 7, a client of peer 6, opens the loading screen for the scene "Target";
// `whileLoading` runs on it once the screen has had its first frame.
std::string SceneReached(const std::function<void()>& whileLoading) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    peers.Handshake(1);
    peers.Step(4);
    peers.On(1, [] {
        engine::Engine& e = engine::Engine::Current();
        EXPECT_FALSE(Connect::IsOffline());
        RegisterLoadingScreenScene(e);
        e.RegisterScene(kTarget, [](engine::Engine&) {});
        e.RegisterScene(LevelSelectionController::MainMenuScene, [](engine::Engine&) {});
        GameState::Current().sceneToLoad = kTarget;
        e.LoadScene(LoadingScreen::kSceneName);
    });
    peers.Step(1);
    EXPECT_EQ(peers.On(1, [] { return engine::Engine::Current().ActiveScene().name; }),
              LoadingScreen::kSceneName);
    peers.On(1, whileLoading);
    peers.Step(6);
    return peers.On(1, [] { return engine::Engine::Current().ActiveScene().name; });
}

TEST(LoadingScreen, AGameEndedDuringTheLoadTakesThePeerToTheMainMenu) {
    EXPECT_EQ(SceneReached([] { SessionLayer::GameDestroyed()(); }),
              LevelSelectionController::MainMenuScene);
    EXPECT_EQ(SceneReached([] {}), kTarget);
}

// While the loading screen shows, a menu is open and no pad shakes: its first
// frame stops every pad's rumble, and the open menu is gone with the screen.
TEST(LoadingScreen, ItStopsThePadsRumbleAndCountsAsAnOpenMenuWhileItShows) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& input = e.AddService(std::make_unique<engine::InputSystem>());
    input.script().ConnectPad(20, "Scripted Pad");
    e.Step();
    RegisterLoadingScreenScene(e);
    e.RegisterScene(kTarget, [](engine::Engine&) {});
    GameState::Current().sceneToLoad = kTarget;
    input.SetVibration(20, 0.8f, 0.8f, 10.0f);
    ASSERT_EQ(input.vibration(20).first, 0.8f);
    EXPECT_FALSE(Menu::IsOpen());
    e.LoadScene(LoadingScreen::kSceneName);
    e.Step();
    ASSERT_EQ(e.ActiveScene().name, LoadingScreen::kSceneName);
    EXPECT_EQ(input.vibration(20), (std::pair<float, float>{0.0f, 0.0f}));
    EXPECT_TRUE(Menu::IsOpen());
    for (int i = 0; i < 10 && e.ActiveScene().name != kTarget; ++i) e.Step();
    EXPECT_EQ(e.ActiveScene().name, kTarget);
    EXPECT_FALSE(Menu::IsOpen());
}

}  // namespace
