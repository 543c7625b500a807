// The Vektality meter and the level icons: five segments full at 12, 37, 87,
// 162 and 362 with the fist on the filling one, the white and red flashes, the
// strips' scrolling and the sparks along the filling part, and one icon per
// level reached in a row centred 12 units apart.
#include <gtest/gtest.h>

#include <cmath>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "hud/game_hud.hpp"
#include "hud/vektalitometer.hpp"
#include "map/campaign.hpp"
#include "map/level_selection.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"

namespace {

// A bar's degree is the part of its own range that is filled, held between 0 and 1. At 62 the
// third gives (62 - 37) / (87 - 37) = 0.5, at 262 the fifth gives (262 - 162) / (362 - 162) = 0.5.
TEST(VektalitySegments, EachFillsBetweenItsThresholds) {
    struct Case {
        float v;
        float d[5];
        int segment;
    } cases[] = {
        {0, {0, 0, 0, 0, 0}, 1},          {6, {0.5f, 0, 0, 0, 0}, 1},   {12, {1, 0, 0, 0, 0}, 1},
        {13, {1, 1.0f / 25, 0, 0, 0}, 2}, {37, {1, 1, 0, 0, 0}, 2},     {62, {1, 1, 0.5f, 0, 0}, 3},
        {162, {1, 1, 1, 1, 0}, 4},        {262, {1, 1, 1, 1, 0.5f}, 5}, {362, {1, 1, 1, 1, 1}, 5},
        {1000, {1, 1, 1, 1, 1}, 5},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Vektalitometer::GetFirstBarDegree(c.v), c.d[0]) << c.v;
        EXPECT_FLOAT_EQ(Vektalitometer::GetSecondBarDegree(c.v), c.d[1]) << c.v;
        EXPECT_FLOAT_EQ(Vektalitometer::GetThirdBarDegree(c.v), c.d[2]) << c.v;
        EXPECT_FLOAT_EQ(Vektalitometer::GetFourthBarDegree(c.v), c.d[3]) << c.v;
        EXPECT_FLOAT_EQ(Vektalitometer::GetFifthBarDegree(c.v), c.d[4]) << c.v;
        // A value exactly on a threshold still belongs to the segment it fills: 12 is segment 1
        // and 13 is segment 2. Past the last threshold it stays at 5.
        EXPECT_EQ(Vektalitometer::SegmentOf(c.v), c.segment) << c.v;
    }
}

// Plays a real level with the meter in it. Loading is left to Start and not to SetUp, because the
// tests differ in the mode and in the campaign's scoreboard setting, and both must be in place
// before the level loads.
class Meter : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));

    void Start(GameMode mode, bool scoreboard = true) {
        GameModeController::SetGameMode(mode);
        auto campaign = std::make_shared<Campaign>();
        campaign->header->hasVektalityScoreboard = scoreboard;
        LevelSelectionController::Current().currentCampaign = campaign;
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 0});
        Load(level_test::Draw({
            "........................................",
            "..X.....................................",
            "########################################",
        }));
        // Makes the statistics object just when the level brought none, so a second one never
        // competes for Instance().
        if (!StatisticsController::Instance())
            engine_.CreateObject("Statistics").AddComponent<StatisticsController>();
        engine_.StepFrames(2);
    }
    // The current campaign and the mode are shared by the whole process, so they are put back for
    // the tests that follow.
    void TearDown() override {
        LevelSelectionController::Current().currentCampaign = nullptr;
        GameModeController::SetGameMode(GameMode::Campaign);
    }
    // The level's Vektality earned so far (the meter's value within the grace).
    void SetValue(float v) {
        // Steps exactly one frame after the change. The flash checks rely on this: two calls in a
        // row are 1/60 s apart, and a call with the same value is a frame without any change.
        StatisticsController::Stats().totalVektality = v;
        engine_.StepFrames(1);
    }
    Vektalitometer& M() { return *Vektalitometer::Instance(); }
    // The fist's place is compared with Left(), so the checks hold wherever the bar sits on the
    // canvas.
    float FistX() { return M().fist->anchoredPosition().x; }
    float Left() { return M().backgroundBar->anchoredPosition().x; }
    // Icons count from 0, so Icon(0) belongs to level 1.
    MookAlertIcon& Icon(int i) {
        auto* row = engine_.FindObjectOfType<MookAlertLevelIndicator>(true);
        return *row->icons[static_cast<std::size_t>(i)];
    }
};

TEST_F(Meter, TheFistRidesTheFillingSegmentAndTheHighlightFlashes) {
    Start(GameMode::Campaign);
    ASSERT_NE(Vektalitometer::Instance(), nullptr);
    ASSERT_TRUE(M().gameObject().activeInHierarchy()) << "the campaign asks for it";
    SetValue(12);
    EXPECT_NEAR(FistX() - Left(), M().width, 0.01) << "segment 1 full: the right end";
    EXPECT_FLOAT_EQ(M().hilightM, 1) << "a jump of 12 flashes white";
    EXPECT_FLOAT_EQ(M().redM, 0);
    // The fist goes back to the left because it shows the filling segment alone: 13 is one unit
    // into the 25 between 12 and 37.
    SetValue(13);
    EXPECT_NEAR(FistX() - Left(), M().width / 25, 0.01) << "back to 1/25, riding segment 2";
    // A rise of half a unit or less only fades the flash.
    const float before = M().hilightM;
    // A rise of 0.4, below the half unit that would start a new flash.
    SetValue(13.4f);
    EXPECT_LT(M().hilightM, before);
    // A fall flashes red once and fades at 8 a second while it goes on falling.
    SetValue(10);
    EXPECT_FLOAT_EQ(M().hilightM, 1);
    EXPECT_FLOAT_EQ(M().redM, 1);
    EXPECT_TRUE(M().decreasing);
    const float dt = 1.0f / 60;
    // Still falling, so no new flash starts and the first one fades by the factor 1 - 8/60, to
    // about 0.867.
    SetValue(9);
    EXPECT_NEAR(M().hilightM, 1 - 8 * dt, 1e-4);
    // The value stands still now, which ends the fall and brings the faster factor 1 - 15/60 =
    // 0.75. The factors multiply: 0.867 becomes about 0.65.
    SetValue(9);
    EXPECT_NEAR(M().hilightM, (1 - 8 * dt) * (1 - 15 * dt), 1e-4) << "then at 15";
    EXPECT_FALSE(M().decreasing);
    // Past 362 every segment stays full.
    SetValue(500);
    for (auto& bar : M().bars)
        EXPECT_NEAR(bar->GetComponent<engine::ui::RectTransform>()->sizeDelta().x, M().width, 0.01);
}

// Strip d's cell moves (2, 5) pixels a second times 1 + 0.33 d, in whole pixels.
TEST(VektalityStrips, EachStripScrollsAtItsOwnSpeed) {
    // The fraction is dropped after time and speed are multiplied. Strip 1 after 3 s has 2 * 3 *
    // 1.33 = 7.98, so 7, and 5 * 3 * 1.33 = 19.95, so 19. Cutting the speed to whole pixels first
    // would give 6 and 18.
    struct Case {
        float seconds;
        int d;
        float x, y;
    } cases[] = {{1, 0, 2, 5}, {1, 1, 2, 6}, {1, 2, 3, 8}, {3, 1, 7, 19}, {0.1f, 0, 0, 0}};
    for (const Case& c : cases) {
        const engine::Vector2 cell = VektalityBar::ScrolledCell(c.seconds, 2, 5, c.d);
        EXPECT_EQ(cell.x, c.x) << c.seconds << " " << c.d;
        EXPECT_EQ(cell.y, c.y) << c.seconds << " " << c.d;
    }
}

TEST_F(Meter, TheStripsCoverTheFillAndSparksFlyAlongItsFillingPart) {
    Start(GameMode::Campaign);
    SetValue(6);  // the first segment half full, the second empty
    // Half a second lets the two strips drift apart and the emitter throw some sparks.
    engine_.StepFrames(30);
    VektalityBar& first = *M().bars[0];
    ASSERT_EQ(first.sprites.size(), 2u);
    for (auto& strip : first.sprites) {
        EXPECT_NEAR(strip->GetComponent<engine::ui::RectTransform>()->sizeDelta().x,
                    M().width * 0.5f, 0.01f);
        // The strip's size on the canvas may be a fraction, but its texture cell is counted in
        // whole pixels, so it is rounded up.
        EXPECT_EQ(strip->pixelDimensions().x, std::ceil(M().width * 0.5f))
            << "one texture pixel a canvas unit, not stretched";
        EXPECT_NE(strip->sheet(), nullptr);
    }
    EXPECT_NE(first.sprites[0]->lowerLeftPixel().y, first.sprites[1]->lowerLeftPixel().y)
        << "each strip at its own speed";
    const auto sparks = first.particleEmitter->AlivePositions();
    ASSERT_FALSE(sparks.empty());
    // A fifth of the bar's height. Sparks may lie two of these above or below the middle, which
    // keeps them off the outer tenth at either edge.
    const float unit = M().backgroundBar->sizeDelta().y / 5;
    const float y = M().backgroundBar->anchoredPosition().y;
    for (const engine::Vector2& p : sparks) {
        EXPECT_GE(p.x, Left() - 0.01f);
        EXPECT_LE(p.x, Left() + M().width * 0.5f + 0.01f) << "only where it fills";
        EXPECT_LE(std::abs(p.y - y), 2 * unit + 0.01f);
    }
    // A meter that fills nowhere throws none, and the last ones fade out.
    SetValue(0);
    StatisticsController::Stats().totalVektality = 0;
    // Sparks already in flight live on after the fill is gone, so they get a second to fade before
    // the emitter has to be empty.
    engine_.StepFrames(60);
    EXPECT_TRUE(first.particleEmitter->AlivePositions().empty());
}

TEST_F(Meter, ACampaignWithoutTheScoreboardShowsNoMeter) {
    Start(GameMode::Campaign, false);
    ASSERT_NE(Vektalitometer::Instance(), nullptr);
    // activeSelf shows that the meter's own object is switched off; activeInHierarchy would also
    // be false because of an inactive parent.
    EXPECT_FALSE(M().gameObject().activeSelf());
}

TEST_F(Meter, EachLevelReachedBringsItsIconAndTheRowStaysCentred) {
    Start(GameMode::Campaign);
    // 40 is past 37, so two segments are full, and two icons centred 12 apart stand at -6 and 6.
    SetValue(40);  // level 2
    engine_.StepFrames(60);
    EXPECT_EQ(StatisticsController::GetVektalityLevel(), 2);
    EXPECT_TRUE(Icon(0).active);
    EXPECT_TRUE(Icon(1).active);
    EXPECT_FALSE(Icon(2).active);
    EXPECT_FLOAT_EQ(Icon(0).x, -6);
    EXPECT_FLOAT_EQ(Icon(1).x, 6);
    EXPECT_FLOAT_EQ(Icon(1).scale, 1) << "the spring has settled";
    SetValue(90);  // level 3
    EXPECT_TRUE(Icon(2).active) << "the third pops in";
    // The new icon appears at its final place within one frame. The first two are checked after
    // another second, when they have moved from -6 and 6 to -12 and 0 to make room.
    EXPECT_FLOAT_EQ(Icon(2).x, 12);
    engine_.StepFrames(60);
    EXPECT_FLOAT_EQ(Icon(0).x, -12);
    EXPECT_FLOAT_EQ(Icon(1).x, 0);
    EXPECT_FLOAT_EQ(Icon(2).x, 12);
    // Back to level 1: the others shrink away.
    StatisticsController::Stats().totalVektalityPenalty = 60;  // 30 left: level 1
    // The icons need frames to shrink, and they count as inactive once that is done.
    engine_.StepFrames(60);
    EXPECT_TRUE(Icon(0).active);
    EXPECT_FALSE(Icon(1).active);
    EXPECT_FALSE(Icon(2).active);
}

TEST_F(Meter, ARaceShowsNoLevelIcons) {
    Start(GameMode::Race);
    // 90 would show three icons in a campaign, so their absence here comes from the mode and not
    // from too low a value.
    SetValue(90);
    engine_.StepFrames(30);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Icon(i).active) << i;
}

}  // namespace
