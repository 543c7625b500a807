// A shipped level with two players, drawn: both HUDs at their bottom corners in
// their players' colours with their own lives, the camera framing both heroes,
// the free-life sign over a hero and the level's title banner; then what the
// players hold: a flex power, perks and the shared purse. The pictures are
// written to test-output/ to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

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
#include "feedback/hud_feedback.hpp"
#include "gl_level_engine.hpp"
#include "hud/game_hud.hpp"
#include "hud/info_bar.hpp"
#include "hud/level_banners.hpp"
#include "hud/player_dollars_text.hpp"
#include "hud/player_hud.hpp"
#include "hud/reaction_bubble.hpp"
#include "map/level_file.hpp"
#include "map/level_rules.hpp"
#include "objects/pickupable.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_inventory.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"

namespace {

using engine::Color32;

using gl_test::PlayFirstLevel;
using gl_test::Shoot;

// How far the white ink in a box leans, in pixels right per pixel up: the
// shear that stands its strokes upright, found as the one under which the
// ink's columns are most sharply bunched (upright letters: 0).
float InkLean(const engine::Image& shot, engine::Rect box) {
    std::vector<std::pair<int, int>> ink;  // x, and height above the box's bottom
    const int bottom = static_cast<int>(box.y + box.height);
    for (int y = static_cast<int>(box.y); y < bottom; ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            const Color32 c = shot.At(x, y);
            if (c.r >= 215 && c.g >= 215 && c.b >= 215) ink.emplace_back(x, bottom - y);
        }
    float best = 0.0f;
    double bestSharpness = -1;
    for (int step = -20; step <= 20; ++step) {
        const float shear = 0.02f * static_cast<float>(step);
        std::map<int, int> columns;
        for (auto [x, up] : ink)
            ++columns[static_cast<int>(std::lround(x - shear * static_cast<float>(up)))];
        double sharpness = 0;
        for (auto [column, count] : columns) sharpness += double(count) * count;
        if (sharpness > bestSharpness) {
            bestSharpness = sharpness;
            best = shear;
        }
    }
    return best;
}

TEST(HudScreenshots, TwoPlayersTheirHudsTheTitleAndAFreeLifeSign) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = PlayFirstLevel(e, 640, 360);
    if (HasFailure()) return;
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

    const engine::Image shot = Shoot(renderer, "hud_two_players.png");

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

// A scripted message on the info bar: its letters lean while they slide in
// and stand upright once they hold.
TEST(HudScreenshots, TheInfoBarsTextLeansWhileItMoves) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = PlayFirstLevel(e, 1280, 720);
    if (HasFailure()) return;
    ASSERT_NE(InfoBar::Instance(), nullptr);
    // After the start countdown, which the bar shows too.
    HeroController* heroes = HeroController::Instance();
    ASSERT_NE(heroes, nullptr);
    for (int f = 0; f < 900 && (!heroes->isCountdownFinished() ||
                                InfoBar::Instance()->gameObject().activeSelf());
         ++f)
        e.StepFrames(1);
    ASSERT_FALSE(InfoBar::Instance()->gameObject().activeSelf());
    HudFeedback::Get().InfoBarText(2.0f, "THE BUNKER WAKES UP", {0.08f, 0.08f, 0.1f, 0.8f}, 1.0f);
    // 0.4 s: the text is opaque and all but at rest, still sliding in.
    e.StepFrames(24);
    const engine::Image moving = Shoot(renderer, "info_bar_moving.png");
    // 1 s: holding.
    e.StepFrames(36);
    const engine::Image held = Shoot(renderer, "info_bar_held.png");
    // The bar's rows across the middle of the screen.
    const engine::Rect bar{200, 330, 880, 60};
    EXPECT_GT(testing_support::CountPixelsNear(held, bar, {255, 255, 255, 255}, 40), 200);
    const float leanMoving = InkLean(moving, bar), leanHeld = InkLean(held, bar);
    EXPECT_GT(leanMoving, 0.1f) << "slanted letters lean right as they rise";
    EXPECT_LT(std::abs(leanHeld), 0.05f);
}

// Player 1 holds the teleport flex power, every player took two revive perks,
// and the purse (under the generated levels' rules) just took 25 dollars.
TEST(HudScreenshots, AFlexPowerPerksAndThePurse) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = PlayFirstLevel(e, 1280, 720);
    if (HasFailure()) return;
    e.StepFrames(40);
    LevelRules::Current().useProcGenRules = true;
    ASSERT_NE(HeroController::GetPlayer(1), nullptr);
    HeroController::GetPlayer(0)->AddFlexPower(PickupType::FlexTeleport, true);
    for (int i = 0; i < 2; ++i) Pickupable::AddPerkToAllPlayers(BasePerk::Revive());
    for (int i = 0; i < 5; ++i) Pickupable::AddDollars(Pickupable::kDollarsPerPickup);
    auto* purse = e.FindObjectOfType<PlayerDollarsText>();
    ASSERT_NE(purse, nullptr);
    // Until the purse has counted up (a second or two).
    for (int f = 0; f < 4 * 60 && purse->shown != "$25"; ++f) e.StepFrames(1);
    EXPECT_EQ(purse->shown, "$25");
    EXPECT_TRUE(purse->TextShown());
    EXPECT_EQ(GameHud::HudOf(1)->perks.at(0).text, "x2");

    const engine::Image shot = Shoot(renderer, "hud_flex_perks_purse.png");
    // The teleport icon's violet ring over player 1's corner and nowhere near
    // player 2's; the revive icon's green badge in both corners.
    const engine::Rect left{0, 520, 360, 200}, right{920, 520, 360, 200};
    const Color32 violet{208, 144, 255, 255}, reviveGreen{30, 90, 34, 255};
    EXPECT_GT(testing_support::CountPixelsNear(shot, left, violet, 16), 20);
    EXPECT_EQ(testing_support::CountPixelsNear(shot, right, violet, 16), 0);
    EXPECT_GT(testing_support::CountPixelsNear(shot, left, reviveGreen, 12), 20);
    EXPECT_GT(testing_support::CountPixelsNear(shot, right, reviveGreen, 12), 20);
    // The purse's white figures at the top right.
    EXPECT_GT(testing_support::CountPixelsNear(shot, {1040, 0, 240, 70}, {255, 255, 255, 255}, 10),
              40);
}

}  // namespace
