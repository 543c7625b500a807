// Fire, heat, blood, decals and pushes on live blocks.

#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;
using K = BlockEffect::Kind;

namespace {
// A lone flammable block with health 5 on steel, nothing beside it.
const std::vector<std::string> kLone = {".....", "..#..", "TTTTT"};
}  // namespace

TEST_F(TerrainFixture, AFireBurnsTheBlockDownAtItsCollapsePoint) {
    Level(kLone);
    Block* b = At(2, 1);
    b->flamable = true;
    // More than 3 x health on a burn: at once.
    b->Burn(Hit(16, DamageType::Fire));
    EXPECT_TRUE(b->destroyed);

    Level(kLone);
    b = At(2, 1);
    b->flamable = true;
    b->Burn(Hit(14, DamageType::Fire));
    EXPECT_FALSE(b->destroyed);
    // Burn leaves an idle block idle; the map's fire damage follows it with ForceBurn.
    EXPECT_FALSE(b->enabled());
    b->ForceBurn();
    EXPECT_EQ(b->burnDamage, 15);
    EXPECT_TRUE(b->enabled());
    Seconds(0.6f);
    EXPECT_FALSE(b->destroyed);
    // The first spread step (after at most 1.3 s) finds it past 15 - 2.
    Seconds(0.8f);
    EXPECT_TRUE(b->destroyed);
}

TEST_F(TerrainFixture, AFireThatRunsOutDealsWhatItGathered) {
    Level(kLone);
    Block* b = At(2, 1);
    b->flamable = true;
    b->Burn(Hit(5, DamageType::Fire));
    b->ForceBurn();  // 6 gathered, 14 to 18 s of fire
    Seconds(13.5f);
    EXPECT_FALSE(b->destroyed);
    EXPECT_GT(effects_->Count(K::Flame), 100);  // flames about every 0.05 s
    Seconds(5.0f);
    EXPECT_TRUE(b->destroyed);
}

TEST_F(TerrainFixture, OilyBlocksSpreadFireTenTimesAsOften) {
    // Two lone blocks, each with a flammable block on either side.
    Level({".........", ".###.###.", "TTTTTTTTT"});
    Block* plain = At(2, 1);
    Block* oily = At(6, 1);
    for (int c : {1, 2, 3, 5, 6, 7}) At(c, 1)->flamable = true;
    oily->isOily = true;
    plain->SetAlight_Local();
    oily->SetAlight_Local();
    EXPECT_EQ(plain->burnDamage, 1);
    plain->SetAlight_Local();  // already alight: nothing more
    EXPECT_EQ(plain->burnDamage, 1);
    plain->DoEnabling();
    oily->DoEnabling();
    Seconds(1.0f);
    // The plain fire has not reached its first spread; the oily one has spread
    // (every 0.3 s) to both neighbours several times.
    EXPECT_EQ(At(1, 1)->burnDamage, 0);
    EXPECT_GE(At(5, 1)->burnDamage, 3);
    EXPECT_GE(At(7, 1)->burnDamage, 3);
}

TEST_F(TerrainFixture, ForceBurnSetsAnyBlockBurningWithoutDestroyingIt) {
    Level(kLone);
    Block* b = At(2, 1);  // earth: neither flammable nor oily
    b->ForceBurn();
    EXPECT_GE(b->burnTime, 6.0f);
    EXPECT_LE(b->burnTime, 10.0f);
    Seconds(5.5f);
    EXPECT_GT(b->burnTime, 0.0f);
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(std::max(b->burnTime, 0.0f), 0.0f);
    EXPECT_FALSE(b->destroyed);
    EXPECT_GT(effects_->Count(K::Flame), 50);
}

TEST_F(TerrainFixture, HeatPassesToTheNeighbours) {
    Level({".....", ".###.", "TTTTT"});
    Block* b = At(2, 1);
    b->heatable = true;
    for (int i = 0; i < 3; ++i) b->Burn(Hit(1, DamageType::Fire));
    EXPECT_EQ(b->burnDamage, 3);
    EXPECT_FLOAT_EQ(b->burnTime, 1.5f);
    At(1, 1)->heatable = true;
    b->DoEnabling();
    Seconds(1.7f);
    // Cooled: one point of heat lost, and one for each neighbour it heated
    // (left, right and the steel below).
    EXPECT_EQ(b->burnDamage, 3 - 1 - 3);
    EXPECT_EQ(At(1, 1)->burnDamage, 1);
}

TEST_F(TerrainFixture, BloodAndOilOnTheSides) {
    Level({".....", ".TT..", "TTTTT"});
    Block* b = At(2, 1);
    // A decal against a solid neighbour (left) is not applied; one on an open side is.
    b->CreateDecal(
        DecalInfo(DecalType::Bloody, BloodColor::Red, {}, DirectionEnum::Left, 1.0f, {}));
    EXPECT_FALSE(b->bloodyLeft);
    b->CreateDecal(
        DecalInfo(DecalType::Bloody, BloodColor::Red, {}, DirectionEnum::Right, 1.0f, {}));
    EXPECT_TRUE(b->bloodyRight);
    b->FullBloody({0, 1, 0}, BloodColor::Red);
    EXPECT_TRUE(b->bloodyTop);
    // Oil on the top: the block turns oily after eight hits.
    Block* o = At(1, 1);
    for (int i = 0; i < 7; ++i) o->Bloody(DirectionEnum::Up, BloodColor::Oil);
    EXPECT_FALSE(o->isOily);
    o->Bloody(DirectionEnum::Up, BloodColor::Oil);
    EXPECT_TRUE(o->isOily);
    // Not under a block.
    Block* covered = At(2, 0);
    covered->Bloody(DirectionEnum::Up, BloodColor::Oil, true);
    EXPECT_FALSE(covered->isOily);
}

TEST_F(TerrainFixture, APushDecaysInASecondAndTheBlockThenRests) {
    Level(kLone);
    Block* b = At(2, 1);
    EXPECT_FALSE(b->Push(1.0f));  // a plain block never moves
    b->pushForce = 0.3f;
    b->DoEnabling();
    Seconds(0.9f);
    EXPECT_GT(b->pushForce, 0.0f);
    EXPECT_TRUE(b->enabled());
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(b->pushForce, 0.0f);
    EXPECT_FALSE(b->enabled());
}
