// A shipped level with two players, drawn: both HUDs at their bottom corners in
// their players' colours with their own lives, the camera framing both heroes,
// the free-life sign over a hero and the level's title banner. The picture is
// written to test-output/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "effects/effects_controller.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_backend.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "gl_level_engine.hpp"
#include "hud/game_hud.hpp"
#include "hud/level_banners.hpp"
#include "hud/player_hud.hpp"
#include "hud/reaction_bubble.hpp"
#include "map/level_file.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"

namespace {

using engine::Color32;

TEST(HudScreenshots, TwoPlayersTheirHudsTheTitleAndAFreeLifeSign) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, 640, 360);
    e.AddService(std::make_unique<engine::InputSystem>());
    e.AddService(std::make_unique<engine::ui::CanvasSystem>(&renderer));
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    app::RegisterHeroTemplates(e);
    app::PlayLevels(e, app::LevelPlayers{true, 1});

    const auto levels = testing_support::ShippedLevels();
    ASSERT_FALSE(levels.empty());
    LevelSelectionController::LoadFromMapData(LevelFile::Read(levels.front()));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(40);
    Player* one = HeroController::GetPlayer(0);
    Player* two = HeroController::GetPlayer(1);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(two->character.get(), nullptr);
    const float heroX = two->character->x, heroY = two->character->y;
    two->AddLife();
    e.StepFrames(4);

    // Both heroes in the view.
    for (Player* p : {one, two}) {
        TestMarvadiAnim* hero = p->character.get();
        ASSERT_NE(hero, nullptr);
        EXPECT_TRUE(SortOfFollow::IsItSortOfVisible(hero->x, hero->y, 0, 0));
    }
    EXPECT_EQ(GameHud::HudOf(0)->livesText, "LIVES 1");
    EXPECT_EQ(GameHud::HudOf(1)->livesText, "LIVES 2");
    EXPECT_TRUE(LevelTitle::IsShowing());
    // The free-life sign shows over the hero who gained the life.
    auto* fx = EffectsController::instance();
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(fx->freeLifeBubble);
    EXPECT_TRUE(fx->freeLifeBubble->showing());
    const engine::Vector3 sign = fx->freeLifeBubble->transform().position();
    EXPECT_NEAR(sign.x, heroX, 1);
    EXPECT_GT(sign.y, heroY + 10);

    const engine::Image shot = renderer.ReadPixels();
    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    engine::WritePng(out / "hud_two_players.png", shot);

    // The frames' colours in the bottom corners (rows from the top): blue at
    // the left, red at the right, and neither colour in the other's corner.
    const engine::Rect left{0, 270, 120, 90}, right{520, 270, 120, 90};
    const Color32 blue{64, 128, 255, 255}, red{242, 64, 51, 255};
    EXPECT_GT(testing_support::CountPixelsNear(shot, left, blue, 20), 30);
    EXPECT_GT(testing_support::CountPixelsNear(shot, right, red, 20), 30);
    EXPECT_EQ(testing_support::CountPixelsNear(shot, left, red, 20), 0);
    EXPECT_EQ(testing_support::CountPixelsNear(shot, right, blue, 20), 0);
    // The title's white letters low in the middle.
    EXPECT_GT(testing_support::CountPixelsNear(shot, {200, 300, 240, 60}, {255, 255, 255, 255}, 10),
              40);
}

}  // namespace
