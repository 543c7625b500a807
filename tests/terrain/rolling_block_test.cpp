// Pushing and rolling falling blocks on one peer: the push that starts a roll,
// the quarter turn into the next cell, the settle, and the packed state.

#include "net/networking.hpp"
#include "terrain/falling_block.hpp"
#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;

namespace {
const std::vector<std::string> kRow = {
    ".F.....",
    ".F.F.FT",
    "TTTT.TT",
};
}  // namespace

class RollFixture : public TerrainFixture {
  protected:
    FallingBlock* base = nullptr;  // (1, 1), with another on top of it
    FallingBlock* top = nullptr;
    FallingBlock* edge = nullptr;    // (3, 1), beside a gap
    FallingBlock* walled = nullptr;  // (5, 1), steel to its right
    void SetUp() override {
        Level(kRow);
        base = At<FallingBlock>(1, 1);
        top = At<FallingBlock>(1, 2);
        edge = At<FallingBlock>(3, 1);
        walled = At<FallingBlock>(5, 1);
        ASSERT_TRUE(base && top && edge && walled);
        Seconds(0.6f);
    }
    // A unit runs into the block from the left for as many frames.
    int PushUntilRolling(FallingBlock* b, int direction) {
        for (int f = 1; f <= 60; ++f) {
            Map::PushBlock(b->collumn, b->row, static_cast<float>(direction));
            if (b->rollingLeft || b->rollingRight) return f;
            Frames(1);
        }
        return -1;
    }
};

TEST_F(RollFixture, ASteadyPushRollsTheBlockOneCellOver) {
    // 1 a second in, 0.3 a second out: past 0.1 after about 0.14 s.
    const int frames = PushUntilRolling(base, 1);
    EXPECT_GE(frames, 7);
    EXPECT_LE(frames, 9);
    EXPECT_TRUE(base->rollingRight);
    EXPECT_EQ(Map::GetBlock(1, 1), nullptr);  // out of the grid while it rolls
    // The block on top is only disturbed (a collapse of chance 0).
    EXPECT_TRUE(top->disturbed);
    EXPECT_FALSE(top->destroyed);
    // It turns clockwise about its bottom-right corner.
    Frames(5);
    EXPECT_LT(base->zAngle, 0.0f);
    Seconds(0.5f);
    EXPECT_FALSE(base->rollingRight);
    EXPECT_FLOAT_EQ(base->zAngle, -90.0f);
    EXPECT_FLOAT_EQ(base->x, 32.0f);
    EXPECT_EQ(base->collumn, 2);
    EXPECT_EQ(Map::GetBlock(2, 1), base);
    EXPECT_EQ(base->extras().beingPushedByPlayer, PID::NoID());  // the pusher's own record is gone
}

TEST_F(RollFixture, ABlockRolledOverAGapFallsAtOnce) {
    PushUntilRolling(edge, 1);
    ASSERT_TRUE(edge->rollingRight);
    for (int i = 0; i < 40 && edge->rollingRight; ++i) Frames(1);
    ASSERT_FALSE(edge->rollingRight);
    EXPECT_TRUE(edge->disturbed);
    EXPECT_LE(edge->shakeTime, 0.0f);
    EXPECT_LT(edge->yI, -90.0f);
}

TEST_F(RollFixture, AWallBesideTheBlockTakesThePushAway) {
    walled->Extras().pushForce = 0.09f;
    EXPECT_FALSE(walled->Push(1.0f));
    EXPECT_FLOAT_EQ(walled->extras().pushForce, 0.0f);
    EXPECT_EQ(PushUntilRolling(walled, 1), -1);
}

TEST_F(RollFixture, ARollIsStartedOnceAndAPushOnARecordedRollSendsNothing) {
    base->RollOverRPC(1);
    base->RollOverRPC(1);  // mended: a second start turned it twice as far
    EXPECT_FLOAT_EQ(base->zAngleTarget, -90.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(base->zAngle, -90.0f);
    EXPECT_EQ(base->collumn, 2);
    // Another peer's push is recorded: a push here starts nothing and says so.
    edge->Extras().beingPushedByPlayer = PID(std::uint8_t{9});
    edge->Extras().beingPushedByPlayerTimeStamp = 0.0;
    edge->Extras().pushForce = 0.2f;
    // Mended: the push was reported as a roll (the unit played its push sound)
    // though nothing was sent.
    EXPECT_FALSE(edge->RollOver(-1));
    EXPECT_FALSE(edge->rollingLeft);
}

TEST_F(RollFixture, APackedStateMovesTheBlockToItsCellAndAngle) {
    VantorStream unmoved;
    edge->PackState(unmoved);
    EXPECT_TRUE(unmoved.ByteArray().empty());  // an unmoved block packs nothing
    base->RollOverRPC(1);
    Seconds(0.6f);
    VantorStream moved;
    base->PackState(moved);
    std::vector<std::uint8_t> bytes = moved.ByteArray();
    // Three int32 records: column, row, rotation.
    VantorStream read(bytes);
    EXPECT_EQ(std::any_cast<std::int32_t>(read.DeserializeNext()), 2);
    EXPECT_EQ(std::any_cast<std::int32_t>(read.DeserializeNext()), 1);
    EXPECT_EQ(std::any_cast<std::int32_t>(read.DeserializeNext()), -90);
    // Another copy of the level takes the state: the block stands there, turned,
    // and the grid has it in that cell.
    Level(kRow);
    FallingBlock* again = At<FallingBlock>(1, 1);
    VantorStream in(bytes);
    again->UnpackState(in);
    EXPECT_FLOAT_EQ(again->x, 32.0f);
    EXPECT_FLOAT_EQ(again->zAngle, -90.0f);
    EXPECT_EQ(Map::GetBlock(2, 1), again);
    EXPECT_EQ(Map::GetBlock(1, 1), nullptr);
}
