// Checkpoints: taking one raises its flag, hardens the ground under it (the
// blocks turn to steel when they collapse) and ends the level when it is the
// last; an evil unit by the last one keeps heroes off while it lives; a
// capture counts towards the level's figures once; a super checkpoint marks
// where a failed level restarts and saves the figures so far for the level's
// end.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "objects/check_point.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "units/unit.hpp"

namespace {
using namespace units_test;

class EvilOne : public Unit {
    KAVOX_COMPONENT(EvilOne, Unit)

  public:
    bool IsEvil() override { return true; }
};
KAVOX_REGISTER(EvilOne) {}

class CheckPoints : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(60, 10);
        Map::State().checkPoints.Create();
    }
    // A checkpoint standing on the ground at column c, with its flag.
    template <class C = CheckPoint>
    C& Make(int c, bool invisible = false) {
        auto& go = engine_.CreateObject("checkpoint");
        go.transform().SetPosition({16.0f * c, 16.0f, 0.0f});
        auto& flagGo = go.CreateChild("Flag");
        flagGo.transform().SetLocalPosition({0.0f, 24.0f, 0.0f});
        flagGo.AddComponent<FlagFlap>();
        auto& cp = go.AddComponent<C>();
        cp.invisibleCheckPoint = invisible;
        return cp;
    }
    Unit& Evil(float x) {
        auto& go = engine_.CreateObject("general");
        go.transform().SetPosition({x, 16.0f, 0.0f});
        auto& u = go.AddComponent<EvilOne>();
        u.SetXY(go.transform());
        Map::RegisterUnit(&u, true);
        return u;
    }
};

TEST_F(CheckPoints, TakingOneRaisesTheFlagAndHardensTheGroundUnderIt) {
    Put(engine_, 9, 0, GroundType::Sandbag);
    Put(engine_, 11, 0, GroundType::Sandbag);
    Put(engine_, 10, 0, GroundType::Sandbag);
    CheckPoint& cp = Make(10);
    Frames(1);
    FlagFlap* flag = cp.flag.get();
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->gameObject().activeSelf());
    // The block under the flag is hardened even when it is a sandbag; beside it not.
    EXPECT_TRUE(Map::GetBlock(10, 0)->replaceOnCollapse);
    EXPECT_EQ(Map::GetBlock(10, 0)->replacementBlockType, GroundType::Steel);
    EXPECT_FALSE(Map::GetBlock(9, 0)->replaceOnCollapse);
    EXPECT_FALSE(Map::GetBlock(11, 0)->replaceOnCollapse);
    EXPECT_FALSE(cp.isFinal);

    cp.ActivateInternal();
    EXPECT_TRUE(cp.activated);
    ASSERT_TRUE(flag->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(flag->transform().localPosition().y, 24.0f - 32.0f);
    Frames(15);  // 130 units a second: 32 units in a quarter of a second
    EXPECT_FLOAT_EQ(flag->transform().localPosition().y, 24.0f);

    // Removed, it leaves the ground as it was.
    engine_.DestroyImmediate(cp.gameObject());
    EXPECT_FALSE(Map::GetBlock(10, 0)->replaceOnCollapse);
}

TEST_F(CheckPoints, AnEvilUnitByTheLastOneHoldsItWhileItLivesNearby) {
    CheckPoint& cp = Make(10);
    Unit& evil = Evil(16.0f * 10 + 48.0f);
    Frames(1);
    EXPECT_TRUE(cp.isFinal);
    EXPECT_TRUE(cp.IsBlockedByUnit());
    evil.SetXY(16.0f * 10 + 100.0f, 16.0f);  // wandered off past 96
    EXPECT_FALSE(cp.IsBlockedByUnit());
    evil.SetXY(16.0f * 10 + 48.0f, 16.0f);
    evil.health = 0;
    EXPECT_FALSE(cp.IsBlockedByUnit());
}

TEST_F(CheckPoints, AnInvisibleOneHardensNothingAndIsNeverTheLast) {
    CheckPoint& cp = Make(10, true);
    Evil(16.0f * 10 + 32.0f);
    Frames(1);
    EXPECT_FALSE(cp.isFinal);
    EXPECT_FALSE(Map::GetBlock(10, 0)->replaceOnCollapse);
}

TEST_F(CheckPoints, TheSyncedStateIsWhetherItWasTaken) {
    CheckPoint& a = Make(10);
    CheckPoint& b = Make(20);
    Frames(1);
    a.ActivateInternal();
    VantorStream out;
    a.PackState(out);
    VantorStream in(out.ByteArray());
    b.UnpackState(in);
    EXPECT_TRUE(b.activated);
    EXPECT_TRUE(b.flag->gameObject().activeSelf());
}

TEST_F(CheckPoints, ASuperCheckpointMarksWhereTheLevelRestarts) {
    MapState& s = Map::State();
    s.lastXLoadOffset = 0;
    for (int c : {38, 42}) Put(engine_, c, 0, GroundType::Earth);
    auto& cp = Make<SuperCheckpoint>(40);
    cp.horizontal = true;
    Frames(1);
    // The blocks 32 to each side turn to steel when they go.
    EXPECT_TRUE(Map::GetBlock(38, 0)->replaceOnCollapse);
    EXPECT_TRUE(Map::GetBlock(42, 0)->replaceOnCollapse);
    cp.ActivateInternal();
    EXPECT_TRUE(s.startFromSuperCheckPoint);
    EXPECT_EQ(s.nextXLoadOffset, 34);
    EXPECT_EQ(s.superCheckpointStartPos->collumn, 6);

    // Near the left edge the start is clamped to the first column.
    auto& early = Make<SuperCheckpoint>(3);
    Frames(1);
    early.ActivateInternal();
    EXPECT_EQ(s.nextXLoadOffset, 0);
}

TEST_F(CheckPoints, ACaptureCountsOnceAndASuperCheckpointSavesTheFiguresForTheEnd) {
    StatisticsController::ClearCachedStats();
    CheckPoint& plain = Make(10);
    CheckPoint& other = Make(20);
    auto& super = Make<SuperCheckpoint>(40);
    super.horizontal = true;
    Frames(1);
    plain.ActivateInternal();
    plain.ActivateInternal();  // taken already
    other.ActivateInternal();
    plain.ReactivateInternal();  // back to it: no capture
    EXPECT_FLOAT_EQ(StatisticsController::Stats().totalVektality, 6.0f);

    StatisticsController::Stats().mooksKilled = 5;
    super.ActivateInternal();
    ASSERT_NE(StatisticsController::CachedStats(), nullptr);
    EXPECT_EQ(StatisticsController::CachedStats()->mooksKilled, 5);
    EXPECT_FLOAT_EQ(StatisticsController::CachedStats()->totalVektality, 9.0f);
    EXPECT_EQ(StatisticsController::Stats().mooksKilled, 0) << "counting afresh";

    // The level fails and restarts from the super checkpoint: what was
    // counted after it is gone, what was saved stays, and the end adds it.
    StatisticsController::Stats().mooksKilled = 4;
    StatisticsController::StartAfreshKeepingCachedStats();
    StatisticsController::Stats().mooksKilled = 2;
    StatisticsController::NotifyLevelFinished(LevelResult::Success);
    EXPECT_EQ(StatisticsController::Stats().mooksKilled, 7);
    EXPECT_FLOAT_EQ(StatisticsController::Stats().totalVektality, 9.0f);
    EXPECT_EQ(StatisticsController::CachedStats(), nullptr);

    // Another level drops anything saved.
    StatisticsController::ClearCachedStats();
    super.activated = false;
    super.ActivateInternal();
    StatisticsController::ClearCachedStats();
    EXPECT_EQ(StatisticsController::CachedStats(), nullptr);
}

}  // namespace
