// The boot check applies the screen size the player saved to the window, once
// a run. Skipped where there is no display (scripts/test gives one through Xvfb).
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/platform/window.hpp"
#include "persistence/player_options.hpp"
#include "presentation/camera/screen_resolution.hpp"

TEST(ScreenResolutionBoot, TheSavedSizeIsAppliedOnceARun) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    engine::WindowSettings ws;
    ws.hidden = true;
    ws.vsync = false;
    auto& window = e.AddService(std::make_unique<engine::Window>(ws));
    ASSERT_EQ(window.width(), 960);
    PlayerOptions& o = PlayerOptions::Instance();
    o.resolutionW = 800;
    o.resolutionH = 600;
    o.fullscreen = false;
    ScreenResolution::screenResolutionSet = false;
    e.CreateObject("Boot").AddComponent<ScreenResolution>();
    EXPECT_EQ(window.width(), 800);
    EXPECT_EQ(window.height(), 600);
    EXPECT_FALSE(window.fullScreen());
    // A second one in the same run changes nothing.
    o.resolutionW = 1024;
    o.resolutionH = 768;
    e.CreateObject("Again").AddComponent<ScreenResolution>();
    EXPECT_EQ(window.width(), 800);
}
