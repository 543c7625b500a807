// The view's own sky bits drawn by the GL backend: the arrow at the screen's
// edge that points at a caged hero off screen, and hell's heat haze over the
// lower half of the view. The frames are written to test-output/.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_sm.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "persistence/view_options_source.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/arrows/arrow_camera.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/view_options.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

bool RescueYellow(Color32 c) {
    return c.r > 200 && c.g > 150 && c.b < 110;
}

TEST(SkyScreenshots, AnArrowAtTheRightEdgePointsAtTheCageOffScreen) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    // The bridge's prisoner waits beyond the right edge of the first view.
    auto& renderer =
        gl_test::PlayLevel(e, kWidth, kHeight, KAVOX_SOURCE_DIR "/content/levels/02_bridge.bytes");
    // The keyboard's hero falls; his partner, a bot, plays on, and the players
    // need a rescue.
    e.StepFrames(10);
    Player* player = HeroController::GetPlayer(0);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->character.get(), nullptr);
    player->character->Death(0, 0, nullptr);
    // Shot in the first frame the arrow shows (the view follows the bot on, and
    // the cage comes into view later).
    ArrowCamera* arrows = ArrowCamera::Instance();
    ASSERT_NE(arrows, nullptr);
    for (int frame = 0; frame < 300 && !arrows->arrowPlayer1->activeSelf(); ++frame)
        e.StepFrames(1);
    ASSERT_TRUE(arrows->arrowPlayer1->activeSelf());
    const Image shot = gl_test::Shoot(renderer, "sky_rescue_arrow.png");
    // The arrow stands 45 pixels inside the right edge, toward the cage.
    int right = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = kWidth - 70; x < kWidth - 20; ++x)
            if (RescueYellow(shot.At(x, y))) ++right;
    EXPECT_GT(right, 40);
}

// The rift drawn after three seconds, with or without post effects.
Image Rift(bool postEffects) {
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    ViewOptions::SetSource(postEffects ? nullptr : +[] {
        ViewOptions o;
        o.cameraPostFXLevel = 0;
        return o;
    });
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/07_the_rift.bytes")));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(180);
    view_options_source::Install();
    return gl_test::Shoot(renderer, postEffects ? "sky_heat_haze.png" : "sky_no_haze.png");
}

TEST(SkyScreenshots, HellsHeatHazeWarmsTheLowerHalfOnlyWithPostEffects) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const Image haze = Rift(true), plain = Rift(false);
    // Mean red of a band of rows, row 0 at the top.
    const auto red = [](const Image& img, int y0, int y1) {
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width; ++x) sum += img.At(x, y).r;
        return static_cast<double>(sum) / ((y1 - y0) * img.width);
    };
    const double lowHaze = red(haze, kHeight / 2 + kHeight / 8, kHeight - kHeight / 8);
    const double lowPlain = red(plain, kHeight / 2 + kHeight / 8, kHeight - kHeight / 8);
    EXPECT_GT(lowHaze, lowPlain + 2.0);
}

}  // namespace
