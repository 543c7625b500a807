// The shrinking arena: with a collapse interval of 9 s and nobody dying, the
// top rows come down three at a time, 0.2 s apart, on the first frame past 9 s,
// and the next collapse waits another 9 s.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "rules/arena_pressure.hpp"
#include "rules/game_mode_controller.hpp"

namespace {
using namespace units_test;

class ArenaPressure : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(10, 40);
        Map::GetMapData()->collapseInterval = 9.0f;
        Map::State().highestSolidBlock = 30;
        GameModeController::SetGameMode(GameMode::DeathMatch);
    }
    void TearDown() override { GameModeController::SetGameMode(GameMode::Campaign); }
};

TEST_F(ArenaPressure, TheTopRowsFallThreeAtATimeEveryInterval) {
    engine_.CreateObject("arena").AddComponent<CollapsingDeathmatchLevel>();
    int firstFall = -1, threeDown = -1, secondFall = -1;
    for (int frame = 0; frame < 60 * 20 && Map::State().highestSolidBlock > 24; ++frame) {
        Frames(1);
        const bool collapsing = CollapsingDeathmatchLevel::IsCollapsing();
        if (firstFall < 0 && collapsing) firstFall = frame;
        if (threeDown < 0 && Map::State().highestSolidBlock == 27) {
            threeDown = frame;
            EXPECT_FALSE(collapsing);  // three rows, then it rests
        }
        if (threeDown >= 0 && secondFall < 0 && collapsing) secondFall = frame;
    }
    EXPECT_NEAR(firstFall / 60.0f, 9.0f, 0.05f);
    EXPECT_NEAR((threeDown - firstFall) / 60.0f, 0.6f, 0.05f);
    EXPECT_NEAR((secondFall - firstFall) / 60.0f, 9.0f, 0.05f);
    EXPECT_EQ(Map::State().highestSolidBlock, 24);
}

TEST_F(ArenaPressure, OutsideTheVersusModesNothingFalls) {
    GameModeController::SetGameMode(GameMode::Campaign);
    engine_.CreateObject("arena").AddComponent<CollapsingDeathmatchLevel>();
    Frames(60 * 10);
    EXPECT_EQ(Map::State().highestSolidBlock, 30);
}

TEST_F(ArenaPressure, WhileTheOutcomeShowsNothingFallsUnlessTheWinnerPlaysOn) {
    // The game-mode controller adds the arena itself in a deathmatch.
    auto& modes = engine_.CreateObject("modes").AddComponent<GameModeController>();
    Frames(1);
    ASSERT_EQ(engine_.FindObjectsOfType<CollapsingDeathmatchLevel>().size(), 1u);
    modes.switchingLevel = true;
    Frames(60 * 10);
    EXPECT_EQ(Map::State().highestSolidBlock, 30) << "the outcome is on screen";
    // The waiting third of the interval is counted afresh, then the overdue
    // collapse comes at the first check.
    modes.deathMatchRewarded = true;
    Frames(60 * 4);
    EXPECT_EQ(Map::State().highestSolidBlock, 27) << "the reward phase goes on shrinking";
}

}  // namespace
