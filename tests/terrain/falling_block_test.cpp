// The falling block: what disturbs it, its shake and fall, bounces and landing
// back in the grid, and its damage rules.

#include <cmath>

#include "engine/math/quaternion.hpp"
#include "terrain/falling_block.hpp"
#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;

namespace {

// A falling block resting on steel, and one hanging over a gap of one cell.
const std::vector<std::string> kBlocks = {
    "...F.",
    ".....",
    ".F...",
    "TTTTT",
};

}  // namespace

class FallingFixture : public TerrainFixture {
  protected:
    FallingBlock* resting = nullptr;
    FallingBlock* hanging = nullptr;
    void SetUp() override {
        Level(kBlocks);
        resting = At<FallingBlock>(1, 1);
        hanging = At<FallingBlock>(3, 3);
        ASSERT_TRUE(resting && hanging);
        Seconds(0.6f);  // past the start-up grace
    }
};

TEST_F(FallingFixture, ARestingBlockIgnoresDisturbances) {
    resting->Disturb();
    resting->Collapse(0, 0, 1);  // health above -15: only a disturbance
    EXPECT_FALSE(resting->disturbed);
    Seconds(1.0f);
    EXPECT_EQ(Map::GetBlock(1, 1), resting);
}

TEST_F(FallingFixture, ADisturbedBlockShakesFallsAndLandsBackInTheGrid) {
    const int under = At(3, 0)->health;
    hanging->Disturb();
    EXPECT_TRUE(hanging->disturbed);
    EXPECT_FLOAT_EQ(hanging->shakeTime, 0.35f);  // 0.5 x 0.7
    Seconds(0.3f);
    EXPECT_EQ(Map::GetBlock(3, 3), hanging);  // still in its cell while it shakes
    Seconds(0.1f);
    EXPECT_EQ(Map::GetBlock(3, 3), nullptr);  // out of the grid while it falls
    Seconds(1.0f);
    EXPECT_FALSE(hanging->disturbed);
    EXPECT_EQ(Map::GetBlock(3, 1), hanging);
    EXPECT_FLOAT_EQ(hanging->y, 16.0f);
    EXPECT_EQ(At(3, 0)->health, under - 1);  // one crush point to the block below
    EXPECT_FLOAT_EQ(hanging->shakeTime, 0.1f);
}

TEST_F(FallingFixture, DamageDisturbsFromAboveAndCollapsesAtItsPoint) {
    // A hit from above disturbs even when it is small.
    hanging->Damage(Hit(1, DamageType::Bullet, 0, -100));
    EXPECT_TRUE(hanging->disturbed);
    EXPECT_EQ(hanging->health, 4);
    // On the ground a side hit only wears the health down while there is some;
    // at 0 it pushes, 0.11 a point, enough to roll it into the free cell.
    resting->Damage(Hit(2, DamageType::Bullet, 50, 0));
    EXPECT_EQ(resting->health, 3);
    EXPECT_FLOAT_EQ(resting->extras().pushForce, 0.0f);
    resting->health = 0;
    resting->Damage(Hit(1, DamageType::Bullet, 50, 0));
    EXPECT_TRUE(resting->rollingRight);
    EXPECT_EQ(resting->health, -1);
    // At -15 or below the block breaks.
    resting->Damage(Hit(14));
    EXPECT_TRUE(resting->destroyed);
}

TEST_F(FallingFixture, AFrameOfNoTimeGivesNoPush) {
    resting->health = 0;
    engine::Time::SetTimeScale(0.0f);
    Frames(1);
    resting->Damage(Hit(1, DamageType::Bullet, 50, 0));
    engine::Time::SetTimeScale(1.0f);
    // Mended: it divided the push by the frame's time (here 0).
    EXPECT_FALSE(std::isnan(resting->extras().pushForce));
    EXPECT_FLOAT_EQ(resting->extras().pushForce, 0.0f);
}

TEST_F(FallingFixture, FallSpeedIsCappedAndFastContactsBounce) {
    hanging->SetSpeed(0, -5000);  // thrown: no shake
    EXPECT_TRUE(hanging->disturbed);
    EXPECT_EQ(Map::GetBlock(3, 3), nullptr);
    Frames(1);
    EXPECT_GE(hanging->yI, -1200.0f);
    // It meets the ground faster than 200 and bounces a quarter back up.
    float lowest = 0.0f;
    bool rose = false;
    for (int i = 0; i < 20 && hanging->disturbed; ++i) {
        lowest = std::min(lowest, hanging->yI);
        Frames(1);
        rose |= hanging->yI > 0.0f;
    }
    EXPECT_LT(lowest, -200.0f);
    EXPECT_TRUE(rose);
    Seconds(1.0f);
    EXPECT_EQ(Map::GetBlock(3, 1), hanging);
}

TEST_F(FallingFixture, ASpinningBlockComesToRestUpright) {
    hanging->shouldSpin = true;
    hanging->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 88));
    hanging->SetSpeed(0, -10);
    Seconds(1.0f);
    ASSERT_FALSE(hanging->disturbed);
    // Mended: the rest angle was a component of the rotation read as degrees
    // (about 0.69 here); it is the nearest upright angle.
    EXPECT_FLOAT_EQ(hanging->zAngle, 90.0f);
    EXPECT_NEAR(hanging->transform().localEulerAngles().z, 90.0f, 0.01f);
    EXPECT_TRUE(hanging->snapToMap);
}
