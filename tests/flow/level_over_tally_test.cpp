// The won level's tally: the fallen appear one by one in a centred grid and
// die on the panel, the level time counts up from zero, the leaderboard rank
// follows (when there is one) and blinks, and the bottom line turns between
// the continue line and the rescues still needed for the next hero.

#include <gtest/gtest.h>

#include "engine/ui/canvas/text.hpp"
#include "players/hero_controller.hpp"
#include "results_fixture.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "scenes/level_over_screen.hpp"

namespace {

TEST(DeathTallyGrid, FiguresSitInACentredGridAndComeAtTheirInterval) {
    struct Case {
        int i, n;
        float x, y;
    } cases[] = {
        {0, 1, 0, 10},                 // one figure, in the middle
        {1, 3, 0, 10},                 // the middle one of three
        {0, 3, -16, 10},               // 16 apart while there is room
        {0, 50, -93.0208f, 18.7719f},  // 48 a row, 190/48 apart, two rows
        {47, 50, 93.0208f, 18.7719f},
        {48, 50, -93.0208f, 1.2281f},  // the second row, 50/2.85 lower
    };
    for (const Case& c : cases) {
        const engine::Vector2 at = DeathTally::Offset(c.i, c.n);
        EXPECT_NEAR(at.x, c.x, 1e-3) << c.i << " of " << c.n;
        EXPECT_NEAR(at.y, c.y, 1e-3) << c.i << " of " << c.n;
    }
    EXPECT_NEAR(DeathTally::Interval(4), 0.725f, 1e-5);
    EXPECT_NEAR(DeathTally::Interval(1), 2.2f, 1e-5);

    DeathObject hero, soldier, dog, grenadier, vehicle;
    hero.heroType = HeroType::Lothmar;
    soldier.mookType = static_cast<MookType>(0);
    dog.mookType = static_cast<MookType>(5);
    grenadier.mookType = static_cast<MookType>(9);
    vehicle.mookType = static_cast<MookType>(22);
    for (DeathObject* d : {&soldier, &dog, &grenadier, &vehicle})
        d->heroType = static_cast<HeroType>(-1);
    EXPECT_EQ(DeathTally::FigureOf(hero), DeathTally::Figure::Hero);
    EXPECT_EQ(DeathTally::FigureOf(soldier), DeathTally::Figure::Soldier);
    EXPECT_EQ(DeathTally::FigureOf(dog), DeathTally::Figure::Dog);
    EXPECT_EQ(DeathTally::FigureOf(grenadier), DeathTally::Figure::None);
    EXPECT_EQ(DeathTally::FigureOf(vehicle), DeathTally::Figure::None);
}

// Each recorded kind number draws its figure: the dogs (5, and the hell dog's
// 19) as dogs, the soldiers' kinds up to the armoured guy's 21 as soldiers, and
// none for 3, the grenadier's 9, a vehicle's 22 or a number past the kinds.
TEST(DeathTallyGrid, EachKindNumberDrawsItsFigure) {
    using F = DeathTally::Figure;
    const struct {
        std::int32_t kind;
        F figure;
    } cases[] = {{0, F::Soldier}, {1, F::Soldier},  {2, F::Soldier},  {3, F::None},
                 {5, F::Dog},     {9, F::None},     {14, F::Soldier}, {18, F::Soldier},
                 {19, F::Dog},    {21, F::Soldier}, {22, F::None},    {23, F::None}};
    for (const auto& c : cases) {
        DeathObject d;
        d.heroType = static_cast<HeroType>(-1);
        d.mookType = static_cast<MookType>(c.kind);
        EXPECT_EQ(DeathTally::FigureOf(d), c.figure) << "kind " << c.kind;
    }
}

TEST(LevelOverTexts, TheRankAndTheRescuesStillNeeded) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    EXPECT_EQ(LevelOverScreen::TimeRankText(3, 99.0f), " #3!!");
    EXPECT_EQ(LevelOverScreen::TimeRankText(10, 12.0f), " #10!!");
    EXPECT_EQ(LevelOverScreen::TimeRankText(40, 87.34f), " FASTER THAN 87.3%");
    EXPECT_EQ(LevelOverScreen::TimeRankText(0, -1.0f), "") << "no leaderboard: no rank";
    EXPECT_EQ(LevelOverScreen::RescuesLeftText(3), "3 MORE RESCUES UNTIL THE NEXT HERO");
    EXPECT_EQ(LevelOverScreen::RescuesLeftText(1), "1 MORE RESCUE UNTIL THE NEXT HERO");
    EXPECT_EQ(LevelOverScreen::RescuesLeftText(2.5f), "2 MORE RESCUES UNTIL THE NEXT HERO");
}

class LevelOverTally : public flow_test::ResultsLevel {
  protected:
    LevelOverScreen* screen = nullptr;

    void SetUp() override {
        ResultsLevel::SetUp();
        screen = &LevelOverScreen::AddToScene(engine_);
        StatisticsController::NotifyLevelFinished(LevelResult::Success);
        LevelStats& stats = StatisticsController::Stats();
        stats.elapsedTime = 80.0f;
        stats.deathList.clear();
        for (int kind : {0, 5, 9, 0}) {  // soldier, dog, grenadier, soldier
            DeathObject d;
            d.unitKey = stats.deathList.size() + 1;
            d.mookType = static_cast<MookType>(kind);
            d.heroType = static_cast<HeroType>(-1);
            d.deathType = DeathType::Bullet;
            stats.deathList.push_back(d);
        }
    }
    const std::string& Line(int i) { return screen->panel.shown[static_cast<std::size_t>(i) + 1]; }
};

TEST_F(LevelOverTally, TheFallenComeOneByOneThenTheTimeCountsUpAndTheRankBlinks) {
    StatisticsController::SetTimeLeaderboard(3, 99.0f);
    LevelOverScreen::Show(true);
    Seconds(0.45f);  // the panel's 0.4 s, then the first figure at once
    EXPECT_EQ(screen->deaths.FiguresShown(), 1);
    Seconds(0.725f);
    EXPECT_EQ(screen->deaths.FiguresShown(), 2) << "one every 0.725 s for four";
    Seconds(0.725f * 2);
    EXPECT_EQ(screen->deaths.FiguresShown(), 4);
    EXPECT_EQ(screen->deaths.FiguresDead(), 3);
    Seconds(0.25f);
    EXPECT_EQ(screen->deaths.FiguresDead(), 4) << "each dies 0.2 s after it appears";
    EXPECT_GT(screen->deaths.shake().m, 0.0f) << "the dying shake the row";

    // 2.5 s to count the 80 s up from the last figure: 1.55 s in, about 50 s.
    Seconds(1.25f);
    const std::string part = Line(LevelOverScreen::Time);
    EXPECT_TRUE(part.starts_with("TIME: 00:4") || part.starts_with("TIME: 00:5")) << part;
    EXPECT_EQ(Line(LevelOverScreen::Rank), "");
    Seconds(1.0f);
    EXPECT_EQ(Line(LevelOverScreen::Time), "TIME: 01:20.00");
    EXPECT_EQ(Line(LevelOverScreen::Rank), " #3!!");
    // It blinks, then rests white.
    auto* rank = screen->panel.lines[LevelOverScreen::Rank].get();
    ASSERT_NE(rank, nullptr);
    bool black = false;
    for (int f = 0; f < 60; ++f) {
        engine_.StepFrames(1);
        black = black || rank->color().r < 0.5f;
    }
    EXPECT_TRUE(black);
    Seconds(1.0f);
    EXPECT_GT(rank->color().r, 0.5f);
}

TEST_F(LevelOverTally, EveryoneReadyPutsTheFallenAndTheTimeOutAtOnce) {
    LevelOverScreen::Show(true);
    Seconds(0.45f);
    for (int p = 0; p < 4; ++p)
        if (HeroController::IsPlaying(p)) LevelOverScreen::VoteToSkip(p);
    engine_.StepFrames(3);
    EXPECT_EQ(screen->deaths.FiguresShown(), 4);
    EXPECT_EQ(Line(LevelOverScreen::Time), "TIME: 01:20.00");
}

TEST_F(LevelOverTally, WithoutALeaderboardNoRankAndTheBottomLineTakesTurns) {
    LevelOverScreen::Show(true);
    screen->numberOfVeksTarget = 3;
    bool ready = false, rescues = false;
    for (int f = 0; f < 12 * 60; ++f) {
        engine_.StepFrames(1);
        const std::string& bottom = Line(LevelOverScreen::Bottom);
        const bool rescueTurn = std::fmod(engine::Time::time(), 4.0) >= 2.0;
        if (bottom.empty()) continue;
        if (rescueTurn) {
            EXPECT_EQ(bottom, "3 MORE RESCUES UNTIL THE NEXT HERO");
            rescues = true;
        } else {
            EXPECT_TRUE(bottom.starts_with("PRESS FIRE TO CONTINUE")) << bottom;
            ready = true;
        }
    }
    EXPECT_TRUE(ready && rescues);
    EXPECT_EQ(Line(LevelOverScreen::Rank), "") << "the leaderboard never answered";
}

}  // namespace
