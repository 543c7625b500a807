// Bots fill slots and follow their leader's hero.

#include "players_fixture.hpp"

#include "players/bot_brain.hpp"

namespace {

using players_test::PlayerPeers;

// Standing beside a goal (a cage) means the same row and at most a column
// away: then the bot steps toward the goal's column. A goal in another row, or
// further away, is a walk, not a step.
TEST(BotSteps, TowardTheGoalsColumnInTheSameRow) {
    struct Case {
        int heroCol, heroRow, goalCol, goalRow, step;
    } cases[] = {{5, 2, 4, 2, -1}, {5, 2, 6, 2, 1}, {5, 2, 5, 3, 0},
                 {5, 3, 5, 2, 0},  {5, 2, 8, 2, 0}, {5, 2, 3, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BotBrain::StepBesideGoal(c.heroCol, c.heroRow, c.goalCol, c.goalRow), c.step)
            << c.heroCol << "," << c.heroRow << " to " << c.goalCol << "," << c.goalRow;
}

class Bots : public PlayerPeers {};

// A bot takes the next slot beside the keyboard's player and walks after its
// leader's hero across the level.
TEST_F(Bots, ABotFollowsItsLeader) {
    StartLevel(
        {
            "................................................",
            "................................................",
            "..X.X...........................................",
            "################################################",
        },
        1);
    On(0, [] {
        HeroController::AutoJoinLocalHost();
        HeroController::AddLocalBot();
        Slots().BotBrainLeader[1] = 0;
        return 0;
    });
    peers.Step(300);  // the countdown
    ASSERT_NE(HeroOn(0, 0), nullptr);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    EXPECT_TRUE(On(0, [] { return Slots().UseBotBrain[1]; }));
    const float start = HeroOn(0, 1)->x;
    On(0, [&] {
        // Within the camera's view: without the app's framing the view stays put.
        HeroOn(0, 0)->SetXY(260.0f, 8.0f);
        HeroOn(0, 0)->SetPosition();
        return 0;
    });
    peers.Step(300);
    EXPECT_GT(HeroOn(0, 1)->x, start + 150.0f);
    EXPECT_NEAR(HeroOn(0, 1)->x, 260.0f, 30.0f) << "it stops by its leader";
}

}  // namespace
