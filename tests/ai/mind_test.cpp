// The brain's mind: patrol cells, hearing in front and behind, panic's end,
// alerted thoughts without sight, the first sight of a hero, and the clock.

#include "ai_fixture.hpp"
#include "rules/game_state.hpp"
#include "seated_hero.hpp"

namespace {
using namespace ai_test;
using T = EnemyActionType;

TEST_F(BrainTest, PatrolCellsReachTheRadiusOnTheOpenFloor) {
    struct Case {
        int radius;
        std::size_t cells;
    } cases[] = {{0, 3}, {2, 5}, {10, 11}};
    Level(30, 6);
    Soldier(15);
    for (const Case& c : cases) {
        brain->patrolBlocksRadius = c.radius;
        brain->SetupAvailableGridPoints();
        EXPECT_EQ(brain->availableGridPoints.size(), c.cells) << c.radius;
        EXPECT_EQ(brain->availableGridPoints.front().collumn,
                  15 - static_cast<int>(c.cells / 2));  // left to right
    }
}

TEST_F(BrainTest, PatrolCellsStopAtWallsAndEdges) {
    Level(30, 6);
    Put(engine_, 13, 1);                      // a wall two cells left
    (*Map::State().blocks)(17, 0) = nullptr;  // a hole two cells right
    Soldier(15);
    brain->patrolBlocksRadius = 5;
    brain->SetupAvailableGridPoints();
    std::vector<int> cols;
    for (const GridPoint& p : brain->availableGridPoints) cols.push_back(p.collumn);
    EXPECT_EQ(cols, (std::vector<int>{14, 15, 16}));
    // A soldier alone on a one-cell ledge picks his own cell.
    brain->availableGridPoints = {GridPoint(15, 1)};
    EXPECT_EQ(brain->GetNewGridPoint(), GridPoint(15, 1));
}

TEST_F(BrainTest, ACalmSoldierLooksFirstOnlyAtASoundInFront) {
    Level(30, 6);
    Soldier(15, 1);
    brain->HearSound(16.0f * 20, kFloor);  // in front
    EXPECT_EQ(brain->mentalState, MentalState::Suspicious);
    EXPECT_EQ(Types(),
              (std::vector<T>{T::LookForEnemy, T::Wait, T::QuestionMark, T::FacePoint, T::Wait}));
    brain->mentalState = MentalState::Idle;
    brain->HearSound(16.0f * 10, kFloor);  // behind
    EXPECT_EQ(Types(), (std::vector<T>{T::Wait, T::QuestionMark, T::FacePoint, T::Wait}));
    EXPECT_EQ(brain->actionQueue[2]->gridPoint, GridPoint(10, 1));
}

TEST_F(BrainTest, AnAlertedSoldierTurnsOnlyForASoundFarBehindHim) {
    Level(30, 6);
    Soldier(15, 1);
    brain->mentalState = MentalState::Alerted;
    brain->AddAction(T::Fire, 1.0f);
    brain->HearSound(16.0f * 15 - 10.0f, kFloor);  // behind but within 12
    brain->HearSound(16.0f * 20, kFloor);          // in front
    EXPECT_EQ(Types(), (std::vector<T>{T::Fire}));
    brain->HearSound(16.0f * 10, kFloor);
    EXPECT_EQ(Types(), (std::vector<T>{T::Wait, T::FacePoint, T::Wait}));
    EXPECT_EQ(brain->walkDirection, -1);
    brain->HearSound(16.0f * 25, kFloor);  // a face-point is still queued
    EXPECT_EQ(Types(), (std::vector<T>{T::Wait, T::FacePoint, T::Wait}));
}

TEST_F(BrainTest, PanicEndsAlertedWithATrackedEnemyElseIdle) {
    Level(30, 6);
    Soldier(15);
    EXPECT_TRUE(brain->Panic(1, true));
    EXPECT_FALSE(brain->Panic(1, true));
    brain->StopPanicking();
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
    brain->Panic(-1, false);
    brain->seenEnemyNum = 0;
    brain->StopPanicking();
    EXPECT_EQ(brain->mentalState, MentalState::Alerted);
}

TEST_F(BrainTest, SevenAlertedThoughtsWithoutSightCalmTheSoldier) {
    Level(30, 6);
    Soldier(15);
    brain->SetupAvailableGridPoints();
    brain->mentalState = MentalState::Alerted;
    for (int thought = 1; thought <= 7; ++thought) {
        brain->ClearActionQueue(false);
        brain->DoAlertedThink();
        EXPECT_EQ(brain->thoughtsSincePlayerSeen, thought);
        EXPECT_EQ(brain->ActionsContains(T::BecomeIdle), thought >= 7) << thought;
        EXPECT_EQ(brain->GetActionType(), T::Fire);
        EXPECT_EQ(brain->actionQueue.back()->duration, brain->delayBetweenFiring);
    }
}

// A hero in front within the sight range: the soldier greets him, waits his
// reaction time and turns to him; a hero behind or out of range is not seen.
TEST_F(BrainTest, ASoldierSeesAHeroInFrontWithinRange) {
    Level(40, 6);
    Soldier(10, 1);
    Character hero = MakeHero(engine_, 16.0f * 12, kFloor);
    SeatHero(*hero.unit, 0);
    hero.unit->SetXY(16.0f * 12, kFloor);
    Frames(2);
    brain->ClearActionQueue(false);
    brain->mentalState = MentalState::Idle;
    brain->LookForEnemy();
    EXPECT_EQ(brain->mentalState, MentalState::Alerted);
    EXPECT_EQ(brain->seenEnemyNum, 0);
    EXPECT_EQ(Types(), (std::vector<T>{T::Wait, T::GreetPlayer, T::Wait, T::FacePoint}));
    EXPECT_FLOAT_EQ(brain->actionQueue[2]->duration, brain->sightDelay);

    brain->ClearActionQueue(false);
    brain->mentalState = MentalState::Idle;
    brain->seenEnemyNum = -10;
    hero.unit->SetXY(16.0f * 5, kFloor);  // behind him
    hero.unit->SetPosition();
    brain->LookForEnemy();
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
    hero.unit->SetXY(16.0f * 10 + 310.0f, kFloor);  // past 300 in front
    hero.unit->SetPosition();
    brain->LookForEnemy();
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
}

// The frame loop's clock and the brain's own clock agree: 2.5 times the frame
// time in hard mode, the frame time otherwise.
TEST_F(BrainTest, HardModeQuickensBothClocksAlike) {
    Level(10, 6);
    Soldier(3);
    Frames(1);
    EXPECT_FLOAT_EQ(brain->t, 1.0f / 60.0f);
    brain->SetDeltaTime();
    EXPECT_FLOAT_EQ(brain->t, 1.0f / 60.0f);
    GameState::Current().arcadeHardMode = true;
    Frames(1);
    const float frameLoop = brain->t;
    brain->SetDeltaTime();
    const float own = brain->t;
    GameState::Current().arcadeHardMode = false;
    EXPECT_FLOAT_EQ(frameLoop, 2.5f / 60.0f);
    EXPECT_FLOAT_EQ(own, 2.5f / 60.0f);
}

}  // namespace
