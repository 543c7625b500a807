// Drips from ceilings: a block's drip lets a drop fall every `delay` seconds
// (0.5 to 4) from under its face and stops when the block breaks; dripping
// faster takes a second off, never below 0.5, and gives no second drip; a
// ceiling with a block under it does not start to drip; a marker under open
// sky adds nothing, one under a roof gives drips only to the roof above and
// beside it and takes them away when it goes.

#include <gtest/gtest.h>

#include <cmath>

#include "net/networking.hpp"
#include "terrain/ceiling_drips.hpp"
#include "terrain_fixture.hpp"

namespace {

class CeilingDrips : public terrain_test::TerrainFixture {
  protected:
    // Every drip in the level.
    std::vector<CeilingDripSpawner*> Drips() {
        return engine_.FindObjectsOfType<CeilingDripSpawner>(true);
    }
    AddDripsToCeilingDoodad& Marker(int c, int r) {
        engine::GameObject& go =
            engine_.Instantiate(engine_.Template(AddDripsToCeilingDoodad::kTemplate),
                                Map::GetCenterPosition(c, r), engine::Quaternion::identity());
        engine_.Step();
        return *go.GetComponent<AddDripsToCeilingDoodad>();
    }
};

// Columns 2 .. 18 of row 5 are a roof; rows 1 .. 4 under it are open.
const std::vector<std::string> kRoofed = {
    "....................", "..#################.", "....................", "....................",
    "....................", "....................", "TTTTTTTTTTTTTTTTTTTT",
};

TEST_F(CeilingDrips, ADripLetsADropFallEveryDelayFromUnderTheFaceUntilItsBlockBreaks) {
    Level(kRoofed);
    Block* roof = At(8, 5);
    ASSERT_NE(roof, nullptr);
    ceiling_drips::SpawnWaterDrip(*roof);
    CeilingDripSpawner* drip = ceiling_drips::DripOf(*roof);
    ASSERT_NE(drip, nullptr);
    EXPECT_FALSE(drip->slime);
    EXPECT_GE(drip->delay, 0.5f);
    EXPECT_LE(drip->delay, 4.0f);
    // Under the face, at a whole offset in [-7, 7).
    const engine::Vector3 local = drip->transform().localPosition();
    EXPECT_EQ(local.y, -8.0f);
    EXPECT_GE(local.x, -7.0f);
    EXPECT_LT(local.x, 7.0f);
    EXPECT_EQ(local.x, std::floor(local.x));
    // A second call gives no second drip.
    ceiling_drips::SpawnSlimeDrip(*roof);
    EXPECT_EQ(Drips().size(), 1u);

    drip->delay = 0.5f;
    Seconds(5.0f);
    EXPECT_GE(drip->drops, 9);
    EXPECT_LE(drip->drops, 10);
    roof->health = 0;
    roof->destroyed = true;
    const int before = drip->drops;
    Seconds(3.0f);
    EXPECT_EQ(drip->drops, before) << "a broken ceiling drips no more";
}

TEST_F(CeilingDrips, DrippingFasterTakesASecondOffNeverBelowHalfAndNeedsOpenAirBelow) {
    Level({
        "..........",
        "..#####...",
        "...#......",
        "..........",
        "TTTTTTTTTT",
    });
    // Column 3 has a block under it: it does not start to drip.
    ceiling_drips::IncreaseDripRate(*At(3, 3));
    EXPECT_EQ(ceiling_drips::DripOf(*At(3, 3)), nullptr);
    // Column 5 is over open air: the first call starts a drip.
    Block& roof = *At(5, 3);
    ceiling_drips::IncreaseDripRate(roof);
    CeilingDripSpawner* drip = ceiling_drips::DripOf(roof);
    ASSERT_NE(drip, nullptr);
    struct Case {
        float before, after;
    } cases[] = {{3.7f, 2.7f}, {1.4f, 0.5f}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        drip->delay = c.before;
        ceiling_drips::IncreaseDripRate(roof);
        EXPECT_FLOAT_EQ(drip->delay, c.after) << c.before;
    }
    EXPECT_EQ(Drips().size(), 1u);
}

TEST_F(CeilingDrips, AMarkerUnderOpenSkyAddsNoDrips) {
    Level({
        "..........",
        "..........",
        "..........",
        "TTTTTTTTTT",
    });
    for (int seed : {1, 2, 3, 4, 5}) {
        Networking::SetSeed(seed);
        EXPECT_TRUE(Marker(5, 1).addedDrips.empty()) << seed;
    }
    EXPECT_TRUE(Drips().empty());
}

TEST_F(CeilingDrips, AMarkerUnderARoofGivesItsCellsDripsWithinReachAndTakesThemAway) {
    Level(kRoofed);
    // Row 5's underside is 40 above the middle of row 2 (within the 48 reach),
    // 56 above row 1's (beyond it).
    int given = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        Networking::SetSeed(seed);
        AddDripsToCeilingDoodad& high = Marker(10, 2);
        given += static_cast<int>(high.addedDrips.size());
        for (CeilingDripSpawner* d : Drips()) {
            const int c = Map::GetCollumn(d->transform().position().x);
            EXPECT_GE(c, 6);
            EXPECT_LE(c, 14) << "at most 64 to either side";
            EXPECT_EQ(Map::GetRow(d->transform().position().y + 8.0f), 5);
        }
        EXPECT_EQ(high.addedDrips.size(), Drips().size()) << "one drip a block";
        engine::Destroy(high.gameObject());
        engine_.Step();
        EXPECT_TRUE(Drips().empty()) << "its drips go with it";
    }
    // About one try in three of eleven gives a drip.
    EXPECT_GT(given, 6);
    for (int seed = 1; seed <= 6; ++seed) {
        Networking::SetSeed(seed);
        Marker(10, 1);
    }
    EXPECT_TRUE(Drips().empty()) << "the roof is out of reach from row 1";
}

}  // namespace
