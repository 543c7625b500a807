// Drawn: the trophy room of a won save slot's campaign (gold tallies beside
// white labels, under its title). The pictures are written to test-output/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/game_app.hpp"
#include "engine/text/text_mesh.hpp"
#include "flow/game_flow.hpp"
#include "gl_level_engine.hpp"
#include "map/level_selection.hpp"
#include "rules/campaign_tally.hpp"
#include "rules/game_state.hpp"
#include "rules/world_map_progress.hpp"
#include "scenes/trophy_room.hpp"
#include "test_support.hpp"

namespace {

using gl_test::Shoot;

// Counts the pixels inside the box that fall in a loose range of gold, so that slightly blended
// edges of the figures can count too. A pixel of (240, 200, 48) counts; white (255, 255, 255)
// fails on green and blue, so the labels add nothing. The box's right and bottom edges are left
// out.
int Gold(const engine::Image& img, engine::Rect box) {
    int n = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
            const engine::Color32 p = img.At(x, y);
            n += p.r > 200 && p.g > 150 && p.g < 235 && p.b < 110;
        }
    return n;
}

TEST(TrophyRoomScreenshot, TheTalliesCountBesideTheirLabels) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    app::Options options;
    options.headless = true;
    options.renderer = "gl";
    options.dataDir = tmp.path().string();
    app::GameApp game(options);
    engine::Engine& e = game.engine();
    engine::Engine::Scope scope(e);
    // Steps until the main menu is the active scene, but at most 600 times, so a start that never
    // gets there cannot hang the test.
    for (int i = 0; i < 600 && e.ActiveScene().name != LevelSelectionController::MainMenuScene; ++i)
        e.Step();
    WorldMapProgressSaveSlot slot;
    slot.currentWorldMapProgress->currentTerritoryName = "LEVEL 7";
    slot.mookDeathsCampaign = {{MookType::Trooper, 214},
                               {MookType::Dog, 12},
                               {MookType::Suicide, 31},
                               {MookType::Vehicle, 3}};
    // The slot is made current before the room is asked for; the totals of 214 and 12 checked
    // below come from it.
    GameState::Current().currentWorldmapSave = slot;
    GameFlow::LoadLevel(campaign_tally::kTrophyRoomScene);
    for (int i = 0; i < 600 && e.ActiveScene().name != campaign_tally::kTrophyRoomScene; ++i)
        e.Step();
    ASSERT_EQ(e.ActiveScene().name, campaign_tally::kTrophyRoomScene);
    auto& renderer = e.Service<engine::Renderer>();
    // Only three frames in, the picture is the baseline for the figures' growth; the 150 frames
    // after it give the count time to finish.
    e.StepFrames(3);
    const engine::Image early = Shoot(renderer, "trophy_room_start.png");
    e.StepFrames(150);
    const engine::Image counted = Shoot(renderer, "trophy_room.png");
    auto* room = e.FindObjectOfType<TrophyRoomController>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->mookTrooper->text(), "214");
    EXPECT_EQ(room->dog->text(), "12");
    // The gold figures grow from one "0" a row to their totals, right of the
    // middle; the labels stand left of it.
    const engine::Rect right{static_cast<float>(counted.width) * 0.5f, 0,
                             static_cast<float>(counted.width) * 0.5f,
                             static_cast<float>(counted.height)};
    // The same half is measured in both pictures, so gold that does not change cancels out and
    // only the growth has to pass 20 pixels.
    EXPECT_GT(Gold(counted, right), Gold(early, right) + 20);
    // The box stops at four fifths of the height, so white in the bottom fifth is not taken for a
    // label.
    const engine::Rect left{0, 0, static_cast<float>(counted.width) * 0.5f,
                            static_cast<float>(counted.height) * 0.8f};
    EXPECT_GT(testing_support::CountPixelsNear(counted, left, {255, 255, 255, 255}, 30), 100);
}

}  // namespace
