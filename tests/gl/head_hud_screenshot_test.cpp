// A shipped level played as an explosion run by two players, drawn: no corner
// HUDs, a head HUD in each player's colour over each hero, and the Vektality
// meter along the bottom with its first segment filling. The picture is
// written to test-output/ to be looked at.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "gl_level_engine.hpp"
#include "hud/game_hud.hpp"
#include "hud/hud_head_gear.hpp"
#include "hud/player_hud.hpp"
#include "hud/vektalitometer.hpp"
#include "map/campaign.hpp"
#include "map/level_selection.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"

namespace {

using engine::Color32;

TEST(HeadHudScreenshots, TwoHeroesCarryTheirHeadHudsAndTheMeterFills) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayFirstLevel(e, 640, 360);
    if (HasFailure()) return;
    e.StepFrames(40);
    auto campaign = std::make_shared<Campaign>();
    campaign->header->hasVektalityScoreboard = true;
    LevelSelectionController::Current().currentCampaign = campaign;
    GameModeController::SetGameMode(GameMode::ExplosionRun);
    StatisticsController::Stats().totalVektality = 9;
    e.StepFrames(6);
    for (int p = 0; p < 2; ++p) {
        TestMarvadiAnim* hero = HeroController::GetPlayer(p)->character.get();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(HUDHeadGear::Of(*hero), nullptr) << p;
        EXPECT_TRUE(HUDHeadGear::Of(*hero)->gameObject().activeInHierarchy()) << p;
        EXPECT_FALSE(GameHud::HudOf(p)->gameObject().activeSelf()) << p;
    }
    ASSERT_NE(Vektalitometer::Instance(), nullptr);
    EXPECT_TRUE(Vektalitometer::Instance()->gameObject().activeInHierarchy());

    const engine::Image shot = gl_test::Shoot(renderer, "head_huds_and_meter.png");
    // The first segment's dull red low across the screen (rows from the top:
    // the meter sits 5 % up), and the blue and red heads over the heroes.
    EXPECT_GT(testing_support::CountPixelsNear(shot, {80, 320, 480, 30}, {191, 51, 38, 255}, 60),
              20);
    EXPECT_GT(testing_support::CountPixelsNear(shot, {0, 0, 640, 360}, {0, 128, 255, 255}, 30), 4);
    LevelSelectionController::Current().currentCampaign = nullptr;
    GameModeController::SetGameMode(GameMode::Campaign);
}

}  // namespace
