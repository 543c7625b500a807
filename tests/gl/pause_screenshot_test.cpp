// The pause menu over a level as the running game draws it: the level's
// objects sleep while it shows, yet the players still see the frozen level,
// darkened, behind the menu; resuming brings the live picture back. The
// pictures are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/game_app.hpp"
#include "app/game_flow_setup.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "flow/pause_controller.hpp"
#include "gl_game.hpp"
#include "map/level_scene.hpp"
#include "test_support.hpp"

namespace {

// The mean brightness of the left and right eighths of the picture, where the
// pause menu's items never reach, and how many of their pixels are not black.
struct Sides {
    double brightness = 0.0;
    long lit = 0;
};

Sides SidesOf(const engine::Image& img) {
    Sides s;
    long n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (x >= img.width / 8 && x < img.width - img.width / 8) continue;
            const engine::Color32 p = img.At(x, y);
            const int sum = p.r + p.g + p.b;
            s.brightness += sum;
            s.lit += sum > 45;
            ++n;
        }
    s.brightness /= static_cast<double>(n);
    return s;
}

TEST(PauseScreenshot, TheFrozenLevelShowsDarkenedBehindThePauseMenu) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    app::GameApp game(gl_test::FirstLevelOptions(tmp));
    engine::Engine& e = game.engine();
    ASSERT_TRUE(gl_test::StepIntoTheLevel(e));

    engine::Engine::Scope scope(e);
    const Sides playing = SidesOf(gl_test::Picture(e, "pause_before.png"));
    ASSERT_GT(playing.lit, 20000) << "the level is drawn before the pause";

    e.Service<engine::InputSystem>().script().PressKey(engine::KeyCode::Escape, 1);
    for (int i = 0; i < 30; ++i) e.Step();
    ASSERT_EQ(PauseController::Status(), PauseStatus::MenuPause);
    const Sides paused = SidesOf(gl_test::Picture(e, "pause_over_level.png"));
    // The still of the last frame under a cover of 0.55: what was lit stays
    // lit, at 0.45 of its brightness.
    EXPECT_GT(paused.lit, playing.lit / 2) << "the level is not hidden behind the menu";
    EXPECT_NEAR(paused.brightness / playing.brightness, 0.45, 0.05);

    e.Service<engine::InputSystem>().script().PressKey(engine::KeyCode::Escape, 1);
    for (int i = 0; i < 30; ++i) e.Step();
    ASSERT_EQ(PauseController::Status(), PauseStatus::UnPaused);
    const Sides resumed = SidesOf(gl_test::Picture(e, "pause_resumed.png"));
    EXPECT_GT(resumed.brightness, 0.8 * playing.brightness) << "the still and the cover are gone";
}

}  // namespace
