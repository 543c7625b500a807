// The exploding world: in an explosion run the game-mode controller adds it to
// the level; the first explosion comes 3 s after the countdown (2.8 s of quiet,
// then more than one interval of 0.2 s), up the left edge of a run to the
// right; in any other mode, or with a camera that does not scroll the run,
// nothing blows up; a point in open air makes no explosion.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "app/game_flow_setup.hpp"
#include "map/environment_types.hpp"
#include "objects/exploding_world.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"

namespace {

class ExplodingWorldRun : public level_test::LevelFixture {
  protected:
    // The level scene gets its game-mode controller, as in the game.
    ExplodingWorldRun() { app::InstallGameFlow(engine_); }
    void TearDown() override { GameModeController::SetGameMode(GameMode::Campaign); }
    // A level of solid earth with a band of open air along the top.
    ExplodingWorld* Start(GameMode mode, CameraFollowMode follow) {
        GameModeController::SetGameMode(mode);
        std::vector<std::string> rows(30, std::string(60, '#'));
        rows[0] = rows[1] = std::string(60, '.');
        auto record = level_test::Draw(rows);
        record->cameraFollowMode = follow;
        Load(record);
        HeroController::SetCountdownFinished(true);
        engine_.StepFrames(1);  // the level's objects start
        return engine_.FindObjectOfType<ExplodingWorld>();
    }
};

TEST_F(ExplodingWorldRun, TheFirstBlastComesThreeSecondsAfterTheCountdown) {
    ExplodingWorld* world = Start(GameMode::ExplosionRun, CameraFollowMode::ForcedHorizontal);
    ASSERT_NE(world, nullptr);
    engine_.StepFrames(60 * 3 - 6);
    EXPECT_EQ(world->explosionIndex, 0);
    engine_.StepFrames(12);
    // The first has come; the next may follow within a random part of 0.2 s.
    EXPECT_GE(world->explosionIndex, 1);
    engine_.StepFrames(60);
    // A blast every random part of 0.2 s: more than five a second.
    EXPECT_GT(world->explosionIndex, 5);
    EXPECT_GT(world->explosionsMade, 0);
    // Open air, nothing within 24: no blast.
    const int made = world->explosionsMade;
    EXPECT_FALSE(world->MakeEffects(30.0f * 16.0f, 29.0f * 16.0f + 200.0f));
    EXPECT_EQ(world->explosionsMade, made);
}

TEST_F(ExplodingWorldRun, NothingBlowsUpOutsideTheRunOrWithACameraThatDoesNotScrollIt) {
    const struct {
        GameMode mode;
        CameraFollowMode follow;
    } cases[] = {
        {GameMode::Campaign, CameraFollowMode::ForcedHorizontal},
        {GameMode::ExplosionRun, CameraFollowMode::Normal},
    };
    for (const auto& c : cases) {
        ExplodingWorld* world = Start(c.mode, c.follow);
        if (world == nullptr)  // outside the run the controller does not add it
            world = &engine_.CreateObject("world").AddComponent<ExplodingWorld>();
        engine_.StepFrames(60 * 5);
        EXPECT_EQ(world->explosionsMade, 0) << static_cast<int>(c.mode);
    }
}

}  // namespace
