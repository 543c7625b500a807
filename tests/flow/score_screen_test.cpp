// The score screen's round result: panels 0.3 s apart for the playing players
// only, a kill mark every 0.7 s with the running score (a suicide takes one
// off), the winner's badge 1.5 s after the kills, the heading 2.5 s after the
// scores began, and a player who never confirms marked ready after 12 s of
// real time even in slow motion.

#include <gtest/gtest.h>

#include "flow/game_mode_controller.hpp"
#include "flow/statistics_controller.hpp"
#include "players/hero_controller.hpp"
#include "results_fixture.hpp"
#include "scenes/score_screen.hpp"

namespace {

class ScoreScreenRound : public flow_test::ResultsLevel {
  protected:
    ScoreScreen* screen = nullptr;

    void SetUp() override {
        ResultsLevel::SetUp();  // the keyboard's player and a bot
        screen = ScoreScreen::Instance();
        if (!screen) screen = &ScoreScreen::AddToScene(engine_);
        GameModeController::SetGameMode(GameMode::DeathMatch);
        StatisticsController::ClearDeathmatchDeathObjects();
        for (DeathType t : {DeathType::Bullet, DeathType::Knife, DeathType::SuicideDeathmatch,
                            DeathType::Explode})
            StatisticsController::AddDeathmatchDeathObject(0, {0, t, HeroType::Kordath});
    }
    void TearDown() override {
        GameModeController::SetGameMode(GameMode::Campaign);
        engine::Time::SetTimeScale(1.0f);
    }
    const ScoreScreen::PlayerScoreDisplay& Panel(int p) {
        return screen->scoredisplays[static_cast<std::size_t>(p)];
    }
};

TEST_F(ScoreScreenRound, PanelsKillsBadgeHeadingAndReadyComeByTheirTimes) {
    ASSERT_TRUE(HeroController::IsPlaying(0));
    ASSERT_TRUE(HeroController::IsPlaying(1));
    ASSERT_FALSE(HeroController::IsPlaying(2));
    engine::Time::SetTimeScale(0.2f);  // the round ended in slow motion
    ScoreScreen::Appear(4.0f, "PLAYER 1 WINS THE ROUND!", true, true, 0, false);
    Seconds(0.2f);
    EXPECT_NE(screen->PanelText(0), "");
    EXPECT_EQ(screen->PanelText(1), "") << "0.3 s after the first";
    Seconds(0.2f);
    EXPECT_NE(screen->PanelText(1), "");
    EXPECT_EQ(screen->PanelText(2), "") << "nobody plays slot 3";

    // Kill, knife, suicide, blast: marks 0.7 s apart from 0.3 s, the score
    // written as each mark's wait ends.
    Seconds(0.65f);  // 1.05 s
    EXPECT_EQ(Panel(0).killsShown, 2);
    EXPECT_EQ(Panel(0).score, 1);
    Seconds(1.4f);  // 2.45 s
    EXPECT_EQ(Panel(0).killsShown, 4);
    EXPECT_EQ(Panel(0).score, 1) << "the suicide took one off";
    EXPECT_FALSE(screen->headingShown) << "the heading waits 2.5 s";
    Seconds(0.1f);
    EXPECT_TRUE(screen->headingShown);
    EXPECT_LT(screen->headingX, -10.0f) << "sliding in from the left";
    Seconds(0.6f);  // 3.15 s
    EXPECT_EQ(Panel(0).score, 2);
    EXPECT_FLOAT_EQ(screen->headingX, 0.0f);
    EXPECT_TRUE(Panel(1).ready) << "a bot confirms as soon as it may";
    EXPECT_EQ(Panel(1).score, 0) << "an empty kill list scores nothing";

    // The badge 1.5 s after the last kill counted (3.1 s).
    Seconds(1.4f);  // 4.55 s
    EXPECT_FALSE(Panel(0).badge);
    Seconds(0.1f);
    EXPECT_TRUE(Panel(0).badge);
    EXPECT_GT(Panel(0).shake, 0.8f);
    EXPECT_FALSE(Panel(1).badge) << "only the winner's";
    EXPECT_NE(screen->PanelText(0).find("*WINNER*"), std::string::npos);

    // The keyboard player never confirms: ready 12 real seconds later.
    Seconds(11.9f);
    EXPECT_FALSE(Panel(0).ready);
    Seconds(0.2f);
    EXPECT_TRUE(Panel(0).ready);
    EXPECT_NE(screen->PanelText(0).find("READY"), std::string::npos);
}

TEST_F(ScoreScreenRound, WithoutTheWinnerTextTheHeadingStaysHiddenWhileThePanelsShow) {
    ScoreScreen::Appear(4.0f, "EVERYONE FAILED!", true, false, -1, true);
    Seconds(3.0f);
    EXPECT_FALSE(screen->headingShown);
    EXPECT_NE(screen->PanelText(0), "");
    EXPECT_EQ(screen->PanelText(0).find("+"), std::string::npos) << "the kills box is hidden";
}

}  // namespace
