// A lift on its own: where its moves stop (ledges two columns aside, else the
// ceiling's and the floor's limits), a call it cannot act on, its fall when its
// block goes, the units it crushes against terrain within 18 of a moving or
// falling edge, and the giant lift's win when it sets off toward no floor.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../units/character_fixture.hpp"
#include "engine/audio/audio_system.hpp"
#include "net/registry.hpp"
#include "objects/elevator.hpp"
#include "rules/mode_state.hpp"
#include "terrain/block_effects.hpp"

namespace {
using namespace units_test;

struct SoundLog : BlockEffectsSink {
    int sounds = 0;
    void Show(const BlockEffect& e) override { sounds += e.kind == BlockEffect::Kind::Sound; }
};

constexpr int kCollumn = 10;

// A lift whose crushing passes a test may run by themselves.
class ProbedLift : public Elevator {
    KAVOX_COMPONENT(ProbedLift, Elevator)

  public:
    using Elevator::FallGroundHeight;
    using Elevator::HitUnits;
};
KAVOX_REGISTER(ProbedLift) {}

class Lifts : public CharacterTest {
  protected:
    std::shared_ptr<SoundLog> log = std::make_shared<SoundLog>();
    void SetUp() override {
        // The lift's running sound needs a sound system: a silent one.
        engine_.AddService(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
        BlockEffects::Install(log);
    }
    void TearDown() override { BlockEffects::Install(nullptr); }
    // A shaft 20 rows high with a floor (row 0) and a ceiling (row 19).
    void Shaft() {
        MakeLevel(24, 20);
        Fill(engine_, 0, 23, 0, 0);
        Fill(engine_, 0, 23, 19, 19);
    }
    template <class E = Elevator>
    E& Lift(int row) {
        auto& go = engine_.CreateObject("lift");
        go.transform().SetPosition(Map::GetCenterPosition(kCollumn, row));
        auto& lift = go.AddComponent<E>();
        Registry::RegisterDeterminsiticGameObject(go);
        Frames(1);
        return lift;
    }
    void RunToStop(Elevator& lift) {
        for (int i = 0; i < 600 && lift.moving; ++i) Frames(1);
    }
};

TEST_F(Lifts, AMoveStopsAtTheFirstLedgeTwoColumnsAsideOrAtTheLimits) {
    struct Case {
        const char* what;
        int startRow;
        bool up;
        std::vector<std::pair<int, int>> ledges;  // solid cells (column, row)
        float expected;                           // the stop's y
    } cases[] = {
        {"up to a ledge on the right", 5, true, {{12, 7}}, 16.0f * 8},
        {"up to the nearer of two", 5, true, {{8, 9}, {12, 7}}, 16.0f * 8},
        {"a ledge one column aside does not count", 5, true, {{11, 7}}, 256.0f},
        {"up with none: the last height 32 under the ceiling", 5, true, {}, 256.0f},
        {"down to a ledge on the left", 12, false, {{8, 6}}, 16.0f * 7},
        // The floor's top is at 8: the last candidate lies at least 24 above it.
        {"down with none: 24 above the floor", 12, false, {}, 32.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shaft();
        for (auto [col, row] : c.ledges) Put(engine_, col, row);
        Elevator& lift = Lift(c.startRow);
        if (c.up)
            lift.GoUp();
        else
            lift.GoDown();
        ASSERT_TRUE(lift.moving);
        RunToStop(lift);
        EXPECT_FALSE(lift.moving);
        EXPECT_FLOAT_EQ(lift.y, c.expected);
        engine_.DestroyImmediate(lift.gameObject());
    }
}

// The lift at row 10 (y 160): its bottom edge at 149, its top at 193. Terrain
// under (over) its edge at a gap of 13 or 7 crushes a unit at that edge for
// 20; at 29 or 23 nothing is hit. A fall hits the units below each of its
// edges and its middle where the ground there lies within 18.
TEST_F(Lifts, ItCrushesUnitsOnlyWhereTerrainIsWithin18OfTheEdgeItMovesOrFallsToward) {
    enum class Move { Down, Up, Fall };
    struct Case {
        const char* what;
        Move move;
        int terrainRow;
        std::vector<int> terrainColumns;
        float unitDx;  // the unit's place across from the lift's middle
        bool crushed;
    } cases[] = {
        {"down, 13 to the ground, left edge", Move::Down, 8, {9, 11}, -11.0f, true},
        {"down, 13 to the ground, right edge", Move::Down, 8, {9, 11}, 11.0f, true},
        {"down, 29 to the ground", Move::Down, 7, {9, 11}, -11.0f, false},
        {"up, 7 to the ceiling, left edge", Move::Up, 13, {9, 11}, -12.0f, true},
        {"up, 7 to the ceiling, right edge", Move::Up, 13, {9, 11}, 12.0f, true},
        {"up, 23 to the ceiling", Move::Up, 14, {9, 11}, 12.0f, false},
        {"falling, 13 to the ground under its middle", Move::Fall, 8, {10}, 0.0f, true},
        {"falling, 13 to the ground under its right edge", Move::Fall, 8, {11}, 11.0f, true},
        {"falling, 29 to the ground", Move::Fall, 7, {9, 10, 11}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shaft();
        for (int col : c.terrainColumns) Put(engine_, col, c.terrainRow);
        ProbedLift& lift = Lift<ProbedLift>(10);
        ASSERT_FLOAT_EQ(lift.y, 160.0f);
        const float edge =
            c.move == Move::Up ? lift.y + lift.elevatorTop : lift.y + lift.elevatorBottom - 2.0f;
        Character unit = MakeHero(engine_, lift.x + c.unitDx, edge);
        Frames(1);
        unit.unit->SetInvulnerable(false);
        unit.unit->health = 100;
        lift.y = 160.0f;
        lift.targetY = c.move == Move::Up ? 300.0f : 0.0f;
        if (c.move == Move::Fall)
            lift.FallGroundHeight(lift.y + lift.elevatorBottom);
        else
            lift.HitUnits();
        EXPECT_EQ(unit.unit->health, c.crushed ? 80 : 100);
        engine_.DestroyImmediate(unit.unit->gameObject());
        engine_.DestroyImmediate(lift.gameObject());
    }
}

TEST_F(Lifts, ItRunsAtItsSpeedAndACallWhileMovingIsIgnored) {
    Shaft();
    Elevator& lift = Lift(2);
    lift.GoUp();
    const float start = lift.y;
    Frames(60);
    // A quarter speed at the start, 120 within a few frames.
    EXPECT_NEAR(lift.yI, 120.0f, 0.5f);
    EXPECT_GT(lift.y - start, 100.0f);
    EXPECT_LT(lift.y - start, 120.0f);
    const float target = lift.targetY;
    lift.GoDown();
    EXPECT_EQ(lift.targetY, target);
    EXPECT_GT(lift.yI, 0.0f);
}

TEST_F(Lifts, ACallWithNoRoomNeitherMovesNorSounds) {
    Shaft();
    // Just over the floor: no candidate below.
    Elevator& low = Lift(1);
    // Just under the ceiling: no candidate above.
    Elevator& high = Lift(16);
    log->sounds = 0;
    low.GoDown();
    high.GoUp();
    EXPECT_FALSE(low.moving);
    EXPECT_FALSE(high.moving);
    EXPECT_EQ(log->sounds, 0);
}

TEST_F(Lifts, WhenItsBlockGoesItShakesFallsAndSmashes) {
    Shaft();
    Elevator& lift = Lift(10);
    ASSERT_FLOAT_EQ(lift.ceilingY, 16.0f * 19 - 8);
    const float y0 = lift.y;
    // The ceiling block it hangs from goes.
    lift.Collapse();
    Frames(12);  // 0.2 s: still shaking in place
    EXPECT_EQ(lift.y, y0);
    Frames(6);
    EXPECT_LT(lift.y, y0);
    engine::Ref<engine::GameObject> go(&lift.gameObject());
    float fastest = 0.0f;
    for (int i = 0; i < 200 && go.get(); ++i) {
        fastest = std::min(fastest, lift.yI);
        Frames(1);
    }
    EXPECT_FALSE(go.get());
    EXPECT_GE(fastest, -400.0f);
    EXPECT_LT(fastest, -300.0f);
}

TEST_F(Lifts, TheGiantLiftWinsWhenItSetsOffTowardNoFloor) {
    MakeLevel(24, 20);
    Fill(engine_, 0, 6, 9, 9);  // the ledge it stands on; nothing below to the right
    GiantElevator& lift = Lift<GiantElevator>(10);
    EXPECT_FLOAT_EQ(lift.floorY, -128.0f);
    lift.Activate();
    EXPECT_TRUE(lift.moving);
    EXPECT_TRUE(lift.hasDoneVictory);
    Frames(42);  // 0.7 s
    EXPECT_FALSE(Modes().levelFinished);
    Frames(6);
    EXPECT_TRUE(Modes().levelFinished);
}

}  // namespace
