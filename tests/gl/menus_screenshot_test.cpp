// The menus as the running game draws them: the main menu, the campaign-mode
// and difficulty menus, the options and the pause menu over a level. Each
// picture is written to test-output/ to be looked at; the checks find the
// highlight bar's orange and the items' white letters.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "test_support.hpp"

namespace {

using engine::KeyCode;

struct Counts {
    int white = 0, orange = 0;
};

Counts Count(const engine::Image& img) {
    Counts c;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 p = img.At(x, y);
            c.white += p.r > 230 && p.g > 230 && p.b > 230;
            c.orange += p.r > 150 && p.g > 60 && p.b < 100 && p.r > p.b + 80;
        }
    return c;
}

TEST(MenusScreenshot, EveryMenuShowsItsItemsAndTheHighlight) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    app::Options options;
    options.headless = true;
    options.renderer = "gl";
    options.dataDir = tmp.path().string();
    app::GameApp game(options);
    engine::Engine& e = game.engine();
    auto steps = [&e](int n) {
        for (int i = 0; i < n; ++i) e.Step();
    };
    auto press = [&](KeyCode k) {
        e.Service<engine::InputSystem>().script().PressKey(k, 1);
        steps(30);
    };
    auto shot = [&](const std::string& name) {
        engine::Engine::Scope scope(e);
        engine::Image img = e.Service<engine::Renderer>().ReadPixels();
        engine::WritePng(out / name, img);
        return Count(img);
    };
    for (int i = 0; i < 600 && e.ActiveScene().name != LevelSelectionController::MainMenuScene; ++i)
        e.Step();
    steps(300);  // past the menu's three seconds and its entrance

    const Counts main = shot("main_menu.png");
    EXPECT_GT(main.orange, 300) << "the highlight bar";
    EXPECT_GT(main.white, 8000) << "the title and five items";

    press(KeyCode::Return);  // PLAY CAMPAIGN
    const Counts mode = shot("campaign_mode_menu.png");
    EXPECT_GT(mode.orange, 300);
    EXPECT_GT(mode.white, 5000);
    press(KeyCode::Return);  // ARCADE MODE, highlighted past the grey world-map entry
    const Counts difficulty = shot("difficulty_menu.png");
    EXPECT_GT(difficulty.orange, 300);
    EXPECT_GT(difficulty.white, 3000);
    press(KeyCode::Escape);
    press(KeyCode::Escape);
    press(KeyCode::DownArrow);
    press(KeyCode::DownArrow);
    press(KeyCode::Return);  // OPTIONS
    const Counts options_ = shot("options_menu.png");
    EXPECT_GT(options_.orange, 300);
    EXPECT_GT(options_.white, 8000) << "eleven option rows";
    press(KeyCode::Escape);
    press(KeyCode::UpArrow);
    press(KeyCode::Return);  // START ARCADE CAMPAIGN
    for (int i = 0; i < 600 && e.ActiveScene().name != LevelSceneLayout::kName; ++i) e.Step();
    ASSERT_EQ(e.ActiveScene().name, LevelSceneLayout::kName);
    steps(120);
    press(KeyCode::Escape);
    const Counts pause = shot("pause_menu.png");
    EXPECT_GT(pause.orange, 300);
    EXPECT_GT(pause.white, 3000) << "the heading and three items";
}

}  // namespace
