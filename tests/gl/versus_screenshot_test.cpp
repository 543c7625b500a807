// The VERSUS menus under a real GL window: the mode menu and the playlist with
// its check marks, pictures written to test-output/.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "map/level_selection.hpp"
#include "menus/versus_menus.hpp"
#include "test_support.hpp"

namespace {

using engine::KeyCode;

int WhitePixels(const engine::Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 p = img.At(x, y);
            // The comparison yields 0 or 1, so a pixel counts once, and only when all three
            // channels are above 230: 231, 231, 231 counts, 230, 255, 255 does not.
            n += p.r > 230 && p.g > 230 && p.b > 230;
        }
    return n;
}

TEST(VersusScreenshot, TheModeMenuAndThePlaylistShowTheirItems) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    const auto out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    app::Options options;
    options.headless = true;
    options.renderer = "gl";
    // The folder is declared before the game, so it is destroyed after it and is still there while
    // the game shuts down.
    options.dataDir = tmp.path().string();
    auto game = std::make_unique<app::GameApp>(options);
    engine::Engine& e = game->engine();
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) e.Step();
    };
    auto press = [&](KeyCode k) {
        // The key goes in through the scripted input, and the 30 steps after it let the menu
        // respond before the next press or picture.
        e.Service<engine::InputSystem>().script().PressKey(k, 1);
        steps(30);
    };
    // Stops at the first step that finds the main menu active; after 600 steps without it, the
    // assertion below ends the test.
    for (int i = 0; i < 600 && e.ActiveScene().name != LevelSelectionController::MainMenuScene; ++i)
        e.Step();
    ASSERT_EQ(e.ActiveScene().name, LevelSelectionController::MainMenuScene);
    steps(300);
    auto picture = [&](const char* name) {
        engine::Engine::Scope scope(e);
        engine::Image img = e.Service<engine::Renderer>().ReadPixels();
        engine::WritePng(out / name, img);
        return img;
    };
    press(KeyCode::DownArrow);
    press(KeyCode::DownArrow);
    press(KeyCode::Return);  // Versus
    {
        engine::Engine::Scope scope(e);
        auto* mode = e.FindObjectOfType<DeathmatchCampaignModeMenu>();
        // The pointer is tested first, so a menu that was not found fails here without being
        // dereferenced.
        ASSERT_TRUE(mode && mode->MenuActive());
    }
    EXPECT_GT(WhitePixels(picture("versus_mode_menu.png")), 3000) << "five items";
    for (int i = 0; i < 3; ++i) press(KeyCode::DownArrow);
    press(KeyCode::Return);  // CHOOSE CAMPAIGNS
    // This second Return acts on the playlist the first one opened, so the picture below has one
    // entry switched off.
    press(KeyCode::Return);  // the race toggle off: grey, no mark
    EXPECT_GT(WhitePixels(picture("versus_playlist_menu.png")), 2000) << "heading and items";
}

}  // namespace
