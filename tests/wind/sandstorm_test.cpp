// The sandstorm: its wind sources, the storm's delay and front, the deadly band
// and the units it sends to shelter.

#include <algorithm>

#include "ai/action_object.hpp"
#include "ai/polymorphic_ai.hpp"
#include "feedback/camera_feedback.hpp"
#include "storm_fixture.hpp"
#include "triggers/trigger_factory.hpp"
#include "units/character_controller.hpp"

using wind_test::FlatRows;
using wind_test::StormFixture;

// Drives the storm on small flat levels and checks its state right after each call or after a
// stretch of play. StartStorm sets the storm going and picks the units to shelter at once, but
// wind appears only when the delay has passed, one source column after another. StopStorm undoes
// this within the call, clearing the wind and sending the units back. The deadly band is started
// separately, after the storm whose direction it takes.
TEST_F(StormFixture, ALevelWithoutAStormTriggerKeepsItAsleep) {
    Load(level_test::Draw(FlatRows(20)));
    engine_.Step();
    Sandstorm* s = Sandstorm::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->gameObject().activeSelf());
    // The delay is 0, so a storm that was awake would be raging within the half second that
    // follows.
    s->StartStorm(0, -1);
    Run(0.5f);
    EXPECT_FALSE(Sandstorm::IsRagingNow());
    EXPECT_TRUE(WindController::WindList().empty());
}

TEST_F(StormFixture, SourcesStandEveryLengthColumnsUpToEightRowsAboveTheGround) {
    Sandstorm& s = LoadStorm(FlatRows(40));
    // Columns 0, 16 and 32, and the lee of the level's right edge (the storm
    // blows left, so its wind comes from beyond that edge).
    EXPECT_EQ(s._windflowXValues, (std::vector<int>{0, 16, 32, 38}));
    std::vector<int> rows;
    for (const Wind::Windflow& f : s._windflows)
        if (f.Origin().x == 16) rows.push_back(f.Origin().y);
    // The ground's top is row 1: rows 2 to 8 (below the line 8 rows above it).
    EXPECT_EQ(rows, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    // Row 2 has its middle at 16 × 2 = 32; half a cell lower, its bottom edge is at 24.
    EXPECT_FLOAT_EQ(s.LowestWind[5], 16.0f * 2 - 8.0f);
}

// The checks fall between the front's steps: the delay ends at 2.0 s, so at 2.05 only column 38
// blows, at 2.15 column 32 has joined but not 16, and by 2.35 the front has reached column 0.
TEST_F(StormFixture, AStormWaitsItsDelayThenItsFrontAdvancesAColumnATenthOfASecond) {
    Sandstorm& s = LoadStorm(FlatRows(40));
    s.SetWindForce(300);
    s.StartStorm(2.0f, -1);
    Run(1.9f);
    EXPECT_TRUE(s.isStorming);
    EXPECT_FALSE(s.IsRaging());
    EXPECT_TRUE(WindController::WindList().empty());
    Run(0.15f);
    ASSERT_TRUE(s.IsRaging());
    // Leftward: the rightmost source column first.
    EXPECT_GT(CellsInColumn(38), 0);
    EXPECT_EQ(CellsInColumn(32), 0);
    Run(0.1f);
    EXPECT_GT(CellsInColumn(32), 0);
    EXPECT_EQ(CellsInColumn(16), 0);
    Run(0.2f);
    EXPECT_GT(CellsInColumn(0), 0);
    // The refreshed flows keep their cells at the storm's force.
    const auto list = WindController::WindList();
    EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                            [](WindObject* w) { return w->volume == 300 && w->xSpeed == -300; }));
    s.StopStorm();
    EXPECT_FALSE(s.IsRaging());
    // The list is empty without another step, so stopping removes the cells itself.
    EXPECT_TRUE(WindController::WindList().empty());
}

TEST_F(StormFixture, ARestartedStormWaitsItsDelayAgain) {
    Sandstorm& s = LoadStorm(FlatRows(40));
    s.StartStorm(0.5f, -1);
    Run(0.6f);
    ASSERT_TRUE(s.IsRaging());
    s.StopStorm();
    s.StartStorm(2.0f, -1);
    // The first storm was raging when stopped; 0.1 s into the new delay of 2 s that state must be
    // gone, and at 2.1 s the storm rages again.
    Run(0.1f);
    EXPECT_FALSE(s.IsRaging());
    Run(2.0f);
    EXPECT_TRUE(s.IsRaging());
}

TEST_F(StormFixture, TheDeadlyBandSweepsInTheStormsDirection) {
    // It comes in 128 beyond the view's edge the wind blows from, at 140 a second.
    struct Case {
        int direction;
        float offset, speed;
    };
    // deadlySandstormStart is the band's left edge. Blowing right, the band's right edge starts
    // 128 left of the view, so the left edge lies its width of 300 further out, at MinX - 428.
    for (Case c : {Case{-1, 128, -140}, Case{1, -128 - 300, 140}}) {
        Sandstorm& s = LoadStorm(FlatRows(40));
        CameraFeedback& camera = CameraFeedback::Get();
        const float start = (c.direction < 0 ? camera.MaxX() : camera.MinX()) + c.offset;
        s.StartStorm(0.0f, c.direction);
        s.StartDeadlySandstorm();
        EXPECT_FLOAT_EQ(s.deadlySandstormStart, start) << c.direction;
        Run(4.5f);
        // 4.5 s at 140 is 630 units; the tolerance of 3 is little more than the 2.3 it covers in
        // 1/60 s.
        EXPECT_NEAR(s.deadlySandstormStart, start + 4.5f * c.speed, 3.0f) << c.direction;
        const float inside = s.deadlySandstormStart + 150;
        EXPECT_TRUE(Sandstorm::IsInDeadlySandstorm(inside));
        EXPECT_FALSE(Sandstorm::IsInDeadlySandstorm(s.deadlySandstormStart - 1));
        // Waiting or stopped, the band kills nobody.
        s.StopStorm();
        EXPECT_FALSE(Sandstorm::IsInDeadlySandstorm(inside));
        s.StartStorm(5.0f, c.direction);
        // The band's start is read again, so the point is inside wherever the restart has left the
        // band; only the waiting storm makes the answer false.
        EXPECT_FALSE(Sandstorm::IsInDeadlySandstorm(s.deadlySandstormStart + 150));
    }
}

TEST_F(StormFixture, TheSandstormActionSetsTheForceAndStartsTheStorm) {
    Sandstorm& s = LoadStorm(FlatRows(40));
    SandStormActionInfo info;
    info.sandStormForce = 120;
    info.sandStormDelay = 1.0f;
    info.direction = DirectionEnum::Right;
    info.startDeadlySandStorm = true;
    auto action = TriggerFactory::CreateAction(std::make_shared<SandStormActionInfo>(info));
    action->Start();
    // Done straight after Start: the delay of 1 s is waited out by the storm, not by the action.
    EXPECT_EQ(action->state, TriggerActionState::Done);
    EXPECT_EQ(s._maxForce, 120);
    EXPECT_EQ(s.direction, 1);
    EXPECT_TRUE(s._isDeadlySandstorm);
    EXPECT_EQ(s.deadlySandstormDirection, 1);
    Run(1.05f);
    EXPECT_TRUE(s.IsRaging());
}

TEST_F(StormFixture, SoldiersNearAShelterRunToItAndBackWhenTheStormStops) {
    std::vector<std::string> rows = FlatRows(40);
    // The shelter is at column 19: 9 columns × 16 = 144 and 11 × 16 = 176, so the reach lies
    // between the two.
    rows[9][10] = 'M';  // 144 units from the shelter
    rows[9][30] = 'M';  // 176 units from it: too far
    Sandstorm& s = LoadStorm(rows);
    auto& marker = engine_.CreateObject("shelter");
    marker.transform().SetPosition({16.0f * 19, 16.0f * 2, 0.0f});
    // Registered before StartStorm, which chooses the units within its own call.
    Sandstorm::AddSafeArea(marker.transform());
    const auto soldierAt = [&](int c) -> TestMarvadiAnim* {
        for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            if (!u->IsHero() && u->collumn == c) return u;
        return nullptr;
    };
    TestMarvadiAnim* near = soldierAt(10);
    TestMarvadiAnim* far = soldierAt(30);
    ASSERT_TRUE(near && far && near->enemyAI && far->enemyAI);
    ASSERT_TRUE(near->enemyAI->HasPathAgent());
    // Actions without a grid point are passed over, so the pointer is not read when null.
    const auto queued = [](TestMarvadiAnim* u, EnemyActionType type, GridPoint cell) {
        for (const auto& a : u->enemyAI->actionQueue)
            if (a->type == type && a->gridPoint && *a->gridPoint == cell) return true;
        return false;
    };
    s.StartStorm(1.0f, -1);
    EXPECT_EQ(s.ShelteringUnits(), 1);
    EXPECT_TRUE(queued(near, EnemyActionType::FollowPath, GridPoint(19, 2)));
    EXPECT_TRUE(queued(near, EnemyActionType::Move, GridPoint(19, 2)));
    EXPECT_FALSE(queued(far, EnemyActionType::Move, GridPoint(19, 2)));
    // Emptied so that what is found afterwards was queued by StopStorm. No step runs after
    // StartStorm, so the test checks orders and not the walk.
    near->enemyAI->actionQueue.clear();
    s.StopStorm();
    EXPECT_EQ(s.ShelteringUnits(), 0);
    EXPECT_TRUE(queued(near, EnemyActionType::Move, GridPoint(10, 2))) << "back where he stood";
}
