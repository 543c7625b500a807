// The score screen's round result: panels 0.3 s apart for the playing players
// only, sliding in from the left and knocking back into place, a falling kill
// figure every 0.7 s with the running score (a suicide takes one off), the
// winner's badge with its puff 1.5 s after the kills, the heading 2.5 s after
// the scores began, and a player who never confirms marked ready after 12 s
// of real time even in slow motion.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/input_system.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "players/hero_controller.hpp"
#include "players/player_slots.hpp"
#include "results_fixture.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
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
    // Where kill figure i of player 0's panel stands in its row (canvas units).
    float FigureX(int i) {
        engine::Transform* f = screen->Looks(0).root()->gameObject().transform().Find(
            "Kills box/Kill figures/Fallen " + std::to_string(i));
        return f ? f->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition().x
                 : -1.0f;
    }
};

TEST(ScorePanelSlide, InFromTheLeftKnockedBackIntoPlaceAndAwayToTheRight) {
    PanelSlide slide;
    slide.Begin(100.0f);
    EXPECT_FLOAT_EQ(slide.x, -200.0f) << "300 to the left of its place";
    EXPECT_FLOAT_EQ(slide.velocity, 1800.0f);
    int hits = 0, frames = 0;
    float furthest = slide.x;
    while (slide.slideIn && frames < 600) {
        hits += slide.Step(1.0f / 60.0f) == PanelSlide::Event::FirstHit;
        furthest = std::max(furthest, slide.x);
        ++frames;
    }
    EXPECT_EQ(hits, 1) << "the knock plays once";
    EXPECT_GE(furthest, 100.0f + 0.005f * 1800.0f) << "it overshoots by a little of its speed";
    EXPECT_LT(furthest, 100.0f + 30.0f + 0.005f * 1800.0f);
    EXPECT_FALSE(slide.slideIn);
    EXPECT_FLOAT_EQ(slide.x, 100.0f) << "at rest in its place";
    EXPECT_LT(frames, 120);

    // Away: 200 to the right, 5000 faster a second, gone past 600.
    slide.SlideAway();
    PanelSlide::Event e = PanelSlide::Event::None;
    float t = 0.0f;
    while (e != PanelSlide::Event::Away && t < 2.0f) {
        e = slide.Step(1.0f / 60.0f);
        t += 1.0f / 60.0f;
    }
    EXPECT_EQ(e, PanelSlide::Event::Away);
    EXPECT_FALSE(slide.slideOut);
    // 500 to go from 100 at 200 + 5000 t: about 0.41 s.
    EXPECT_NEAR(t, 0.41f, 0.05f);
}

TEST_F(ScoreScreenRound, PanelsKillsBadgeHeadingAndReadyComeByTheirTimes) {
    ASSERT_TRUE(HeroController::IsPlaying(0));
    ASSERT_TRUE(HeroController::IsPlaying(1));
    ASSERT_FALSE(HeroController::IsPlaying(2));
    engine::Time::SetTimeScale(0.2f);  // the round ended in slow motion
    ScoreScreen::Appear(4.0f, "PLAYER 1 WINS THE ROUND!", true, true, 0, false);
    ASSERT_TRUE(screen->Looks(0).Built()) << "the panels are drawn";
    EXPECT_FALSE(screen->Looks(0).root()->gameObject().activeSelf());
    Seconds(0.05f);
    EXPECT_TRUE(screen->Looks(0).slide().slideIn) << "the first panel slides in at once";
    EXPECT_LT(screen->Looks(0).root()->anchoredPosition().x, -100.0f);
    Seconds(0.15f);
    EXPECT_NE(screen->PanelText(0), "");
    EXPECT_EQ(screen->PanelText(1), "") << "0.3 s after the first";
    EXPECT_FALSE(screen->Looks(1).root()->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_NE(screen->PanelText(1), "");
    EXPECT_EQ(screen->PanelText(2), "") << "nobody plays slot 3";

    // Kill, knife, suicide, blast: marks 0.7 s apart from 0.3 s, the score
    // written as each mark's wait ends.
    Seconds(0.65f);  // 1.05 s
    EXPECT_EQ(Panel(0).killsShown, 2);
    EXPECT_EQ(Panel(0).score, 1);
    EXPECT_EQ(screen->Looks(0).FiguresShown(), 2) << "a figure with each mark";
    Seconds(1.4f);  // 2.45 s
    EXPECT_EQ(Panel(0).killsShown, 4);
    EXPECT_EQ(screen->Looks(0).FiguresDead(), 4) << "each falls as it comes";
    // Four entries: 88 / 4 is more than 20, so 20 apart (three canvas units each).
    EXPECT_FLOAT_EQ(FigureX(3) - FigureX(0), 3 * 20.0f * 3.0f);
    EXPECT_FALSE(screen->Looks(0).slide().slideIn) << "long at rest";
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
    EXPECT_EQ(screen->Looks(0).badge(), nullptr);
    Seconds(0.1f);
    EXPECT_TRUE(Panel(0).badge);
    EXPECT_GT(Panel(0).shake, 0.8f);
    EXPECT_FALSE(Panel(1).badge) << "only the winner's";
    ASSERT_NE(screen->Looks(0).badge(), nullptr);
    EXPECT_EQ(screen->Looks(1).badge(), nullptr);
    ASSERT_NE(screen->Looks(0).puff(), nullptr);
    EXPECT_TRUE(screen->Looks(0).puff()->gameObject().activeSelf()) << "the puff with it";
    Seconds(0.5f);
    EXPECT_FALSE(screen->Looks(0).puff()->gameObject().activeSelf()) << "and gone";
    EXPECT_NE(screen->PanelText(0).find("*WINNER*"), std::string::npos);

    // The keyboard player never confirms: ready 12 real seconds later.
    Seconds(11.4f);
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
    EXPECT_EQ(screen->Looks(0).FiguresShown(), 0);
}

TEST_F(ScoreScreenRound, WithoutTheScoresNoPanelShowsUnderTheHeading) {
    ScoreScreen::Appear(4.0f, "EVERYONE FAILED!", false, true, -1, true);
    Seconds(3.0f);
    EXPECT_TRUE(screen->headingShown);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(screen->PanelText(p), "") << "player " << p + 1;
        EXPECT_FALSE(screen->Looks(p).root()->gameObject().activeSelf()) << "player " << p + 1;
    }
}

TEST_F(ScoreScreenRound, FortyKillsStandFiveApart) {
    StatisticsController::ClearDeathmatchDeathObjects();
    for (int i = 0; i < 40; ++i)
        StatisticsController::AddDeathmatchDeathObject(0,
                                                       {0, DeathType::Bullet, HeroType::Kordath});
    ScoreScreen::Appear(4.0f, "PLAYER 1 WINS THE ROUND!", true, true, 0, false);
    Seconds(2.0f);
    ASSERT_GE(screen->Looks(0).FiguresShown(), 2);
    EXPECT_FLOAT_EQ(FigureX(1) - FigureX(0), 5.0f * 3.0f);
}

}  // namespace

// The ready wait listens to the player's own controller only: fire from the
// second keyboard player's keys leaves the first player waiting, the first
// player's jump confirms at once.
TEST_F(ScoreScreenRound, APlayerConfirmsWithFireOrJumpOnTheirOwnController) {
    auto& input = engine_.AddService(std::make_unique<engine::InputSystem>());
    ASSERT_EQ(Slots().playerControllerIDs[0], 0) << "the keyboard's player";
    ScoreScreen::Appear(4.0f, "PLAYER 1 WINS THE ROUND!", true, true, 0, true);
    Seconds(2.5f);  // past the badge's wait: the ready wait has begun
    ASSERT_EQ(Panel(0).step, ScoreScreen::PlayerScoreDisplay::Step::Ready);
    input.script().PressKey(engine::KeyCode::Keypad1);  // the second player's fire
    Seconds(0.2f);
    EXPECT_FALSE(Panel(0).ready) << "another controller's fire";
    input.script().PressKey(engine::KeyCode::Space);  // the first player's jump
    Seconds(0.1f);
    EXPECT_TRUE(Panel(0).ready);
}
