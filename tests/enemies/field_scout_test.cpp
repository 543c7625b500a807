// The scout: he waves instead of shooting, runs 32 columns from an alert
// when no interest point is near (never past the level's edges), ignores
// sounds once alerted, throws the switches the enemies may use as he passes,
// and at a door sends its next soldiers to where he first saw the hero.

#include <gtest/gtest.h>

#include "ai/scout_ai.hpp"
#include "enemies/field/mook_damage_effect.hpp"
#include "enemies/field/scout_mook.hpp"
#include "enemy_fixture.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/mook_door.hpp"
#include "objects/switches.hpp"
#include "projectiles/projectile.hpp"

namespace {
using namespace enemy_test;
using T = EnemyActionType;

// An add-on on the scout's object, counting the doors he reports reaching.
class DoorHook : public MookDamageEffect {
    KAVOX_COMPONENT(DoorHook, MookDamageEffect)

  public:
    int doors = 0;
    void ReachDoor() override { ++doors; }
};
KAVOX_REGISTER(DoorHook) {}

class Scout : public EnemyTest {
  protected:
    // The map's lists, as the map makes them when it wakes.
    void SetUp() override {
        EnemyTest::SetUp();
        Map::State().mookInterestPoints.Create();
        Map::State().switches.Create();
    }
    // The goal of the scout's run: the cell of his queued FollowPath.
    static GridPoint RunGoal(const ScoutAI& brain) {
        for (const auto& a : brain.actionQueue)
            if (a->type == T::FollowPath && a->gridPoint) return *a->gridPoint;
        return GridPoint(-1, -1);
    }
};

// With no interest point he runs 32 columns away from the alert, clamped to
// column 1 and to the level's width.
TEST_F(Scout, WithNoPointToRunToHeRunsThirtyTwoColumnsAway) {
    struct Case {
        int column;
        float alertDx;
        int goal;
    } cases[] = {{20, 64.0f, 1}, {36, 64.0f, 4}, {20, -64.0f, kWidth}, {2, -64.0f, 34}};
    for (const Case& c : cases) {
        auto [scout, brain] = Place<ScoutMook, ScoutAI>(c.column, 1, 1);
        Frames(1);
        brain->FullyAlert(scout->x + c.alertDx, scout->y, -1);
        EXPECT_EQ(RunGoal(*brain).collumn, c.goal) << "from column " << c.column;
        EXPECT_FLOAT_EQ(scout->speed, scout->runSpeed);
        engine_.Destroy(scout->gameObject());
        Frames(1);
    }
}

// Alerted, he ignores further sounds and full alerts: his run stays queued.
TEST_F(Scout, AnAlertedScoutIgnoresSoundsAndFurtherAlerts) {
    auto [scout, brain] = Place<ScoutMook, ScoutAI>(20, 1, 1);
    Frames(1);
    brain->FullyAlert(scout->x + 64.0f, scout->y, -1);
    const std::size_t queued = brain->actionQueue.size();
    brain->HearSound(scout->x - 100.0f, scout->y);
    brain->FullyAlert(scout->x - 64.0f, scout->y, -1);
    EXPECT_EQ(brain->actionQueue.size(), queued);
    EXPECT_EQ(RunGoal(*brain).collumn, 1);
}

// His fire is a wave: 0.4 s of waving and no shot.
TEST_F(Scout, HisFireIsAWave) {
    auto [scout, brain] = Place<ScoutMook, ScoutAI>(20, 1, 1);
    Frames(1);
    scout->FireWeapon(scout->x, scout->y, 400.0f, 0.0f);
    EXPECT_FLOAT_EQ(scout->waveTime, 0.4f);
    EXPECT_TRUE(engine_.FindObjectsOfType<Projectile>().empty());
}

// Running alerted past a switch the enemies may use, he throws it once.
TEST_F(Scout, AnAlertedScoutThrowsAnEnemySwitchOnce) {
    auto& swGo = engine_.CreateObject("switch");
    swGo.transform().SetPosition({16.0f * 20, kFloor, 0.0f});
    auto& sw = swGo.AddComponent<Switch>();
    sw.mooksCanActivate = true;
    Map::RegisterSwitch(&sw);
    auto [scout, brain] = Place<ScoutMook, ScoutAI>(20, 1, 1);
    Frames(1);
    scout->AnimateRunning();
    EXPECT_EQ(scout->switchesThrown, 0) << "calm, he leaves it";
    brain->SetMentalState(MentalState::Alerted);
    scout->AnimateRunning();
    scout->AnimateRunning();
    EXPECT_EQ(scout->switchesThrown, 1);
    EXPECT_TRUE(sw.hasBeenActivated);
}

// At the door of his point he sends its next five soldiers along a route to
// the cell where he first saw the hero, not where the hero is now.
TEST_F(Scout, AtADoorHeAlarmsItsSoldiersTowardWhereHeSawTheHero) {
    auto& doorGo = engine_.CreateObject("door");
    doorGo.transform().SetPosition({16.0f * 10, kFloor, 0.0f});
    auto& door = doorGo.AddComponent<MookDoor>();
    door.closedAtStart = true;
    door.collumn = 10;
    door.row = 0;
    auto& point = doorGo.AddComponent<ScoutMookInterestPoint>();
    Character hero = Hero(30);
    auto [scout, brain] = Place<ScoutMook, ScoutAI>(20, -1, 1);
    auto& hook = scout->gameObject().AddComponent<DoorHook>();
    Frames(2);
    EXPECT_EQ(hook.doors, 0);
    brain->FullyAlert(hero.unit->x, hero.unit->y, 0);
    EXPECT_EQ(RunGoal(*brain), GridPoint(point.collumn, point.row));
    const GridPoint seen = brain->startPoint;
    EXPECT_EQ(seen.collumn, 30);
    hero.unit->SetXY(16.0f * 35, kFloor);  // the hero moves on
    Frames(600);
    EXPECT_GE(scout->doorsReached, 1);
    EXPECT_EQ(hook.doors, scout->doorsReached) << "each door he reaches reaches his add-on";
    EXPECT_EQ(door.alarmedMookCount, 5);
    ASSERT_FALSE(door.path.nodes.empty());
    EXPECT_EQ(door.path.nodes.back().cell.collumn, seen.collumn);
}

// A switch that keeps its point after use still draws scouts; one that
// removes it does not.
TEST_F(Scout, AUsedPointIsGoneUnlessItStays) {
    for (bool remove : {true, false}) {
        auto& go = engine_.CreateObject("point");
        go.transform().SetPosition({16.0f * 5, kFloor, 0.0f});
        auto& point = go.AddComponent<ScoutMookInterestPoint>();
        point.removeOnUse = remove;
        Frames(1);
        point.Use();
        Frames(1);
        EXPECT_EQ(Map::GetNearestMookInterestPoint(20, 0) != nullptr, !remove) << remove;
        if (!remove) engine_.Destroy(go);
        Frames(1);
    }
}

}  // namespace
