// Fire, heat, blood, decals and pushes on live blocks.

#include <cstdint>

#include "core/random/randomf.hpp"
#include "net/networking.hpp"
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
    EXPECT_EQ(b->extras().burnDamage, 15);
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
    EXPECT_EQ(plain->extras().burnDamage, 1);
    plain->SetAlight_Local();  // already alight: nothing more
    EXPECT_EQ(plain->extras().burnDamage, 1);
    plain->DoEnabling();
    oily->DoEnabling();
    Seconds(1.0f);
    // The plain fire has not reached its first spread; the oily one has spread
    // (every 0.3 s) to both neighbours several times.
    EXPECT_EQ(At(1, 1)->extras().burnDamage, 0);
    EXPECT_GE(At(5, 1)->extras().burnDamage, 3);
    EXPECT_GE(At(7, 1)->extras().burnDamage, 3);
}

TEST_F(TerrainFixture, ForceBurnSetsAnyBlockBurningWithoutDestroyingIt) {
    Level(kLone);
    Block* b = At(2, 1);  // earth: neither flammable nor oily
    b->ForceBurn();
    EXPECT_GE(b->extras().burnTime, 6.0f);
    EXPECT_LE(b->extras().burnTime, 10.0f);
    Seconds(5.5f);
    EXPECT_GT(b->extras().burnTime, 0.0f);
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(std::max(b->extras().burnTime, 0.0f), 0.0f);
    EXPECT_FALSE(b->destroyed);
    EXPECT_GT(effects_->Count(K::Flame), 50);
}

// The burn stream (seed S + 3k, k as for the collapse stream) starts with the
// spread counter's draw, however long the block waited before its first fire;
// each flame then draws its direction and its delay.
TEST_F(TerrainFixture, TheBurnStreamStartsWithTheSpreadCounterWhenTheBlockFirstBurns) {
    Level(kLone);
    Block* b = At(2, 1);  // earth: its flames come from the burn stream
    const engine::Vector3 p = b->transform().position();
    const auto k =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(p.x * p.x + p.y * p.y + p.z * p.z)) *
        static_cast<std::uint32_t>(static_cast<std::int32_t>(p.x));
    Randomf expected(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(Networking::RandomSeed()) + 3u * k));
    Seconds(1.0f);
    b->ForceBurn();
    Seconds(0.5f);
    const float start = -0.3f * expected.value();
    int flames = 0;
    for (const BlockEffect& e : effects_->shown) {
        if (e.kind != K::Flame) continue;
        const engine::Vector2 d = 6.0f * expected.insideUnitCircle();
        EXPECT_FLOAT_EQ(e.xI, d.x) << "flame " << flames;
        EXPECT_FLOAT_EQ(e.yI, d.y) << "flame " << flames;
        EXPECT_FLOAT_EQ(e.delay, 0.033f * expected.value()) << "flame " << flames;
        ++flames;
    }
    EXPECT_GE(flames, 5);
    // No spread yet: the counter climbed from its start by the half second.
    EXPECT_NEAR(b->extras().burnCounter, start + 0.5f, 0.05f);
}

// A kept block reset for a restarted level takes its burn stream's first draw
// (and zeroes the spread counter): whether its extras, which hold the stream,
// were made before the reset or only at its first fire, it burns alike.
TEST_F(TerrainFixture, AResetBlockBurnsFromTheSecondDrawWhenEverItsStreamIsMade) {
    for (bool extrasFirst : {false, true}) {
        SCOPED_TRACE(extrasFirst ? "extras made before the reset" : "extras made by the fire");
        Level(kLone);
        Block* b = At(0, 0);  // steel: no pieces, so no extras until something needs them
        if (extrasFirst) (void)b->Extras();
        ASSERT_EQ(b->HasExtras(), extrasFirst);
        const engine::Vector3 p = b->transform().position();
        const auto k = static_cast<std::uint32_t>(
                           static_cast<std::int32_t>(p.x * p.x + p.y * p.y + p.z * p.z)) *
                       static_cast<std::uint32_t>(static_cast<std::int32_t>(p.x));
        Randomf expected(static_cast<std::int32_t>(
            static_cast<std::uint32_t>(Networking::RandomSeed()) + 3u * k));
        (void)expected.value();  // the start, taken by the reset
        b->ResetBlock();
        effects_->shown.clear();
        b->ForceBurn();
        Seconds(0.5f);
        int flames = 0;
        for (const BlockEffect& e : effects_->shown) {
            if (e.kind != K::Flame) continue;
            const engine::Vector2 d = 6.0f * expected.insideUnitCircle();
            EXPECT_FLOAT_EQ(e.xI, d.x) << "flame " << flames;
            EXPECT_FLOAT_EQ(e.delay, 0.033f * expected.value()) << "flame " << flames;
            ++flames;
        }
        EXPECT_GE(flames, 5);
        EXPECT_NEAR(b->extras().burnCounter, 0.5f, 0.05f);
    }
}

TEST_F(TerrainFixture, HeatPassesToTheNeighbours) {
    Level({".....", ".###.", "TTTTT"});
    Block* b = At(2, 1);
    b->heatable = true;
    for (int i = 0; i < 3; ++i) b->Burn(Hit(1, DamageType::Fire));
    EXPECT_EQ(b->extras().burnDamage, 3);
    EXPECT_FLOAT_EQ(b->extras().burnTime, 1.5f);
    At(1, 1)->heatable = true;
    b->DoEnabling();
    Seconds(1.7f);
    // Cooled: one point of heat lost, and one for each neighbour it heated
    // (left, right and the steel below).
    EXPECT_EQ(b->extras().burnDamage, 3 - 1 - 3);
    EXPECT_EQ(At(1, 1)->extras().burnDamage, 1);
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
    b->Extras().pushForce = 0.3f;
    b->DoEnabling();
    Seconds(0.9f);
    EXPECT_GT(b->extras().pushForce, 0.0f);
    EXPECT_TRUE(b->enabled());
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(b->extras().pushForce, 0.0f);
    EXPECT_FALSE(b->enabled());
}
