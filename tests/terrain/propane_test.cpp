// Propane tanks that take off and explode at the end of their flight, and oil
// tanks that fly backwards, pierce ten blocks and stick in the eleventh.

#include <cmath>

#include "terrain/propane_block.hpp"
#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;

class PropaneFixture : public TerrainFixture {
  protected:
    // A tall open shaft over steel; `column` of earth from row 1 to `earthTop`.
    void Shaft(int earthTop = 0) {
        std::vector<std::string> rows(30, std::string(7, '.'));
        for (int r = 1; r <= earthTop; ++r) rows[rows.size() - 1 - r][3] = '#';
        rows.back() = std::string(7, 'T');
        auto data = level_test::Draw(rows);
        data->propaneTankSpawnProbability = 0;
        Load(data);
        BlockEffects::Install(effects_);
        engine_.Step();
    }
    // A tank put in at run time, numbered for the calls between peers as the
    // level's own blocks are.
    template <class B>
    static B* Tank(GroundType kind, int c, int r) {
        B* b = Place<B>(kind, c, r);
        if (b) b->RegisterBlockOnNetwork();
        return b;
    }
};

TEST_F(PropaneFixture, AnUprightTankTakesOffAcceleratesAndExplodesAtTheEndOfItsFlight) {
    Shaft();
    auto* tank = Tank<PropaneBlock>(GroundType::PropaneBarrel, 3, 1);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(Map::GetBlock(3, 2), tank);  // it fills the cell above too
    const float y0 = tank->y;
    tank->Damage(Hit(1, DamageType::Explosion));
    ASSERT_TRUE(tank->flying);
    EXPECT_FLOAT_EQ(tank->flyingSpeed, PropaneBlock::kStartSpeed);
    EXPECT_FLOAT_EQ(tank->flyingTime, PropaneBlock::kFlightTime);
    EXPECT_EQ(Map::GetBlock(3, 1), nullptr);
    EXPECT_EQ(Map::GetBlock(3, 2), nullptr);
    // A second set-off (or another peer's echo) changes nothing.
    Frames(6);
    const float left = tank->flyingTime;
    tank->Launch();
    EXPECT_FLOAT_EQ(tank->flyingTime, left);

    Seconds(1.0f);
    EXPECT_FALSE(tank->Exploded());
    EXPECT_GT(tank->y, y0 + 100.0f);
    // 300 units per second gained on every (clamped) frame of flight.
    EXPECT_NEAR(tank->flyingSpeed, 40.0f + 300.0f * (1.25f - tank->flyingTime), 1.0f);
    Seconds(0.3f);
    EXPECT_TRUE(tank->Exploded());
}

TEST_F(PropaneFixture, AnOilTankFlyingDownPiercesTenBlocksAndSticksInTheEleventh) {
    Shaft(12);
    auto* tank = Tank<World::OilTankBlock>(GroundType::OilTank, 3, 13);
    ASSERT_NE(tank, nullptr);
    tank->Launch();
    ASSERT_TRUE(tank->flying);
    EXPECT_TRUE(tank->_capGibbed);
    Seconds(2.5f);
    EXPECT_TRUE(tank->_stuck);
    EXPECT_FALSE(tank->Exploded());
    EXPECT_EQ(tank->_blockPierceCount, 0);
    for (int r = 3; r <= 12; ++r) EXPECT_TRUE(Map::IsBlockEmpty(3, r)) << "row " << r;
    EXPECT_EQ(Map::GetBlock(3, 2), tank);
    EXPECT_FALSE(Map::IsBlockEmpty(3, 1));
    EXPECT_TRUE(tank->_hasSprayed);
    // A stuck tank never takes off again; a hit on it makes it explode.
    tank->Launch();
    EXPECT_FALSE(tank->flying);
    tank->DamageInternal(1, 0, 0);
    Frames(1);
    EXPECT_TRUE(tank->Exploded());
}

TEST_F(PropaneFixture, AKeptOilTankComesBackWithItsCapAndAllItsPierces) {
    Shaft(12);
    auto* tank = Tank<World::OilTankBlock>(GroundType::OilTank, 3, 13);
    ASSERT_NE(tank, nullptr);
    tank->Launch();
    Seconds(2.5f);
    ASSERT_TRUE(tank->_stuck);
    tank->ResetBlock();
    EXPECT_FALSE(tank->_capGibbed);
    EXPECT_FALSE(tank->_stuck);
    EXPECT_EQ(tank->_blockPierceCount, 10);
}
