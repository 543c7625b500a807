// The race's kill zone: in a race whose camera scrolls sideways by itself, the
// game-mode controller adds it, and a hero just left of the screen is hit and
// shoved on while one on screen is left alone; with a camera that does not
// scroll, the zone switches itself off.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "app/game_flow_setup.hpp"
#include "map/environment_types.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/arena_pressure.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

namespace {

class RaceKillZone : public level_test::LevelFixture {
  protected:
    RaceKillZone() { app::InstallGameFlow(engine_); }
    void TearDown() override { GameModeController::SetGameMode(GameMode::Campaign); }

    RaceModeController* Start(CameraFollowMode follow) {
        GameModeController::SetGameMode(GameMode::Race);
        std::vector<std::string> rows(12, std::string(120, '.'));
        for (int r = 8; r < 12; ++r) rows[static_cast<std::size_t>(r)] = std::string(120, '#');
        auto record = level_test::Draw(rows);
        record->cameraFollowMode = follow;
        Load(record);
        engine_.StepFrames(2);
        // The run has moved on: the camera stands well into the level.
        SortOfFollow::ForcePosition(
            {900.0f, 150.0f, SortOfFollow::GetInstance()->transform().position().z});
        engine_.StepFrames(2);
        return engine_.FindObjectOfType<RaceModeController>(true);
    }
    // A hero of player `p` standing at (x, y): the zone crushes heroes.
    Unit& Hero(int p, float x, float y) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({x, y, 0.0f});
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        hero.SetUpHero(p, false);
        hero.SetXY(x, y);
        return hero;
    }
};

TEST_F(RaceKillZone, AHeroLeftBehindTheScreenIsHitAndShovedOn) {
    RaceModeController* zone = Start(CameraFollowMode::Horizontal);
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->enabled());
    const float left = SortOfFollow::GetScreenMinX();
    ASSERT_GT(left, 200.0f);
    // Both stand on the ground (its top is at 64).
    Unit& behind = Hero(0, left - 40.0f, 72.0f);
    Unit& onScreen = Hero(1, left + 60.0f, 72.0f);
    const float from = behind.x;
    engine_.StepFrames(30);
    EXPECT_LT(behind.health, 3) << "hit behind the screen's left edge";
    EXPECT_GT(behind.x, from + 8.0f) << "and shoved on after the others";
    EXPECT_EQ(onScreen.health, 3);
}

TEST_F(RaceKillZone, ACameraThatDoesNotScrollSwitchesItOff) {
    RaceModeController* zone = Start(CameraFollowMode::Normal);
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zone->enabled());
    Unit& behind = Hero(0, SortOfFollow::GetScreenMinX() - 40.0f, 72.0f);
    engine_.StepFrames(60 * 4);
    EXPECT_EQ(behind.health, 3);
}

}  // namespace
