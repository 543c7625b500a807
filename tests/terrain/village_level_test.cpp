// The shipped village played by script: a hut's roof coming down, a tent torn
// down by the fourth hard landing, the crate of explosive ammunition firing its
// fan, the ammo crates by the level's count, a sandbag's hits, the crushing
// wall squeezing a soldier on a roof, a sack dropping and a brazier's fire; the
// traps on the way out (a soldier on a mined block blows up with the mine) and
// the drips under the huts' roofs.

#include <cmath>
#include <filesystem>

#include "map/level_file.hpp"
#include "objects/mine.hpp"
#include "objects/mine_field_sign.hpp"
#include "objects/proctol_spike.hpp"
#include "objects/spikes.hpp"
#include "objects/wall_spike.hpp"
#include "terrain/brazier_block.hpp"
#include "terrain/bridge_block.hpp"
#include "terrain/ceiling_drips.hpp"
#include "terrain/crushing_wall.hpp"
#include "terrain/doodad_crate.hpp"
#include "terrain/hanging_doodad.hpp"
#include "terrain/roof_block.hpp"
#include "terrain/sandbag_block.hpp"
#include "terrain/statue_block.hpp"
#include "terrain/tent_block.hpp"
#include "terrain_fixture.hpp"
#include "units/character_controller.hpp"

namespace {

class ShippedLevel : public terrain_test::TerrainFixture {
  protected:
    void Play(const char* file) {
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / file));
        BlockEffects::Install(effects_);
        engine_.Step();
        Seconds(1.0f);
    }
};

class VillageLevel : public ShippedLevel {
  protected:
    void SetUp() override { Play("08_village.bytes"); }
    std::vector<DoodadCrate*> Crates() { return engine_.FindObjectsOfType<DoodadCrate>(true); }
};

}  // namespace

TEST_F(VillageLevel, TheFirstHutsRoofComesDownWhenOneOfItsCellsIsShotAway) {
    for (int c = 8; c <= 14; ++c) ASSERT_NE(At<ThatchRoofBlock>(c, 6), nullptr) << c;
    // The posts are thin scenery a hero walks through; the roof hangs.
    EXPECT_FALSE(At<HutScaffoldingBlock>(8, 4)->NotBroken());
    At(11, 6)->Damage(Hit(40, DamageType::Explosion));
    Seconds(4.0f);
    for (int c = 8; c <= 14; ++c) {
        Block* b = Map::GetBlock(c, 6);
        EXPECT_TRUE(!b || b->destroyed) << c;
        EXPECT_TRUE(At<ThatchRoofBlock>(c, 6) == nullptr || At(c, 6)->destroyed) << c;
    }
    // The other hut still stands.
    for (int c = 30; c <= 37; ++c) EXPECT_NE(Map::GetBlock(c, 6), nullptr) << c;
    EXPECT_GT(effects_->Count(BlockEffect::Kind::Shrapnel), 7);
}

TEST_F(VillageLevel, ATentTearsDownOnTheFourthHardLanding) {
    auto* tent = At<TentBlock>(18, 3);
    ASSERT_NE(tent, nullptr);
    for (int i = 0; i < 3; ++i) {
        tent->LandOn(-250.0f);
        Frames(3);
        EXPECT_FALSE(tent->destroyed) << i;
    }
    tent->LandOn(-250.0f);
    Frames(3);
    EXPECT_TRUE(tent->destroyed);
    EXPECT_FALSE(At<TentBlock>(19, 3)->destroyed);
}

TEST_F(VillageLevel, TheAmmunitionCrateFansItsShotsAndTheOthersHoldByTheCount) {
    const auto crates = Crates();
    ASSERT_EQ(crates.size(), 4u);
    DoodadCrate* ammunition = nullptr;
    int holding = 0;
    for (DoodadCrate* c : crates) {
        if (c->fullOfExplosiveAmmunition) ammunition = c;
        holding += c->containsPresent;
    }
    ASSERT_NE(ammunition, nullptr);
    // Three crates count, from a start in [0, 145): at most one is the 11th.
    EXPECT_LE(holding, 1);
    ammunition->Damage(Hit(1));
    Seconds(2.0f);
    EXPECT_EQ(ammunition->explosiveAmmunitionCount, 5);
    EXPECT_TRUE(ammunition->destroyed);
    // Every shot threw its sparks along its own direction.
    int fanned = 0;
    for (const auto& e : effects_->shown)
        fanned += e.kind == BlockEffect::Kind::SparkShower && e.count == 12;
    EXPECT_EQ(fanned, 5);
}

TEST_F(VillageLevel, ASandbagTakesEverySecondBulletAndTheStatueStandsInPieces) {
    auto* bag = At<SandbagBlock>(22, 3);
    ASSERT_NE(bag, nullptr);
    const int start = bag->health;
    for (int i = 0; i < 4; ++i) bag->Damage(Hit(5));
    EXPECT_EQ(bag->health, start - 2);
    // The 2 x 2 statue: each cell linked to its row partner.
    auto* statue = At<StatueBlock>(44, 4);
    ASSERT_NE(statue, nullptr);
    ASSERT_FALSE(statue->otherBigBlockPieces.empty());
    EXPECT_EQ(statue->otherBigBlockPieces.front().get(), Map::GetBlock(45, 4));
}

TEST_F(ShippedLevel, TheRopeBridgeCrumblesTwoPlanksEachWayFromAShotOne) {
    Play("02_bridge.bytes");
    for (int c = 12; c <= 27; ++c) ASSERT_NE(At<BridgeBlock>(c, 6), nullptr) << c;
    At(20, 6)->Damage(Hit(20));
    Seconds(3.0f);
    for (int c = 12; c <= 27; ++c) EXPECT_EQ(At(c, 6)->destroyed, c >= 18 && c <= 22) << c;
}

TEST_F(VillageLevel, ItsCrushingWallSqueezesTheSoldierOnTheRoofAgainstTheEarth) {
    auto walls = engine_.FindObjectsOfType<CrushingWall>();
    ASSERT_EQ(walls.size(), 1u);
    CrushingWall& wall = *walls[0];
    EXPECT_EQ(wall.collumn, 36);
    EXPECT_EQ(wall.row, 7);
    EXPECT_EQ(wall.crushingDirection, DirectionEnum::Left);
    EXPECT_FLOAT_EQ(wall.crushDistance, 5 * 16.0f) << "five free pairs back to the earth";
    TestMarvadiAnim* soldier = nullptr;
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        // The watch walks the roof between the earth and the wall.
        if (u->x > Map::GetCenterPosition(30, 7).x && u->x < Map::GetCenterPosition(36, 7).x &&
            std::abs(u->y - Map::GetCenterPosition(31, 7).y) < 16.0f)
            soldier = u;
    ASSERT_NE(soldier, nullptr);
    engine::Ref<TestMarvadiAnim> body = soldier;
    wall.StartCrushing();  // as the host does once it sees a hero in the lane
    Seconds(0.4f + 80.0f / 40.0f + 0.3f);
    EXPECT_FALSE(wall.crushing) << "stopped at the earth";
    EXPECT_TRUE(!body || body->health <= 0) << "crushed";
    // The roof under it and the long grass below stand.
    EXPECT_FALSE(At(33, 6)->destroyed);
    EXPECT_EQ(At(42, 2)->extras().jiggleDoodads.size(), 1u);
}

TEST_F(VillageLevel, TheSackUnderTheFirstHutsRoofDropsAndBurstsWhenTheRoofGoes) {
    auto* sack = At<DoodadHanging>(10, 5);
    ASSERT_NE(sack, nullptr);
    EXPECT_TRUE(sack->wasAttached);
    EXPECT_EQ(sack->attachedBlock.get(), At(10, 6));
    Seconds(1.0f);
    EXPECT_FALSE(sack->disturbed) << "it hangs while the roof stands";
    EXPECT_FLOAT_EQ(sack->y, Map::GetCenterPosition(10, 5).y);
    engine::Ref<DoodadHanging> ref = sack;
    At(11, 6)->Damage(Hit(40, DamageType::Explosion));
    Seconds(4.0f);
    EXPECT_TRUE(!ref || ref->destroyed);
    int dust = 0;
    for (const auto& e : effects_->shown)
        dust += e.kind == BlockEffect::Kind::WhiteDirtParticles && e.count == 140;
    EXPECT_GE(dust, 1);
    // The other hut's sack still hangs.
    auto* other = At<DoodadHanging>(32, 5);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->disturbed);
}

TEST_F(VillageLevel, TheBrazierByTheFirstHutBurnsTheSoldierBesideItWhenItBreaks) {
    BrazierBlock* brazier = nullptr;
    for (auto* b : engine_.FindObjectsOfType<BrazierBlock>())
        if (b->collumn == 6) brazier = b;
    ASSERT_NE(brazier, nullptr);
    DoodadInfo info(GridPoint::New(7, 3), DoodadType::Mook, 0);
    ASSERT_NE(Map::Instance()->PlaceDoodad(info), nullptr);
    Frames(2);
    TestMarvadiAnim* soldier = nullptr;
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (std::abs(u->x - Map::GetCenterPosition(7, 3).x) < 8.0f) soldier = u;
    ASSERT_NE(soldier, nullptr);
    engine::Ref<TestMarvadiAnim> body = soldier;
    EXPECT_FLOAT_EQ(soldier->burnTime, 0.0f);
    brazier->Damage(Hit(20, DamageType::Explosion));
    Seconds(0.5f);
    EXPECT_TRUE(brazier->destroyed);
    // Within 40 units of its fire: set alight.
    ASSERT_TRUE(body);
    EXPECT_GT(body->burnTime, 0.0f) << "set alight";
}

TEST_F(VillageLevel, TheWayOutHoldsGroundSpikesAMineFieldASpringSpikeAndAFloorSpike) {
    // Ground spikes on the block past the last tents, and no barbed wire.
    Spikes* spikes = At(61, 2)->extras().spikes.get();
    ASSERT_NE(spikes, nullptr);
    EXPECT_FALSE(spikes->barbedWire);
    EXPECT_EQ(engine_.FindObjectsOfType<Spikes>().size(), 1u);
    auto springs = engine_.FindObjectsOfType<ProctolSpike>();
    ASSERT_EQ(springs.size(), 1u);
    EXPECT_EQ(Map::GetCollumn(springs[0]->retractedPosition.x), 72);
    EXPECT_EQ(engine_.FindObjectsOfType<WallSpike>().size(), 1u);
    // The sign's mines lie in the ground at most two cells either side of it.
    auto signs = engine_.FindObjectsOfType<MineFieldSign>();
    ASSERT_EQ(signs.size(), 1u);
    ASSERT_FALSE(signs[0]->plantedMines.empty());
    Mine* first = nullptr;
    for (const engine::Ref<Mine>& ref : signs[0]->plantedMines) {
        ASSERT_TRUE(ref);
        const int c = Map::GetCollumn(ref->x);
        EXPECT_GE(c, 65);
        EXPECT_LE(c, 69);
        EXPECT_EQ(Map::GetRow(ref->y), 2) << "in the ground under the way";
        if (!first) first = ref.get();
    }
    // A soldier set down on a mined block clicks it; it blows and takes him.
    const int c = Map::GetCollumn(first->x);
    DoodadInfo info(GridPoint::New(c, 3), DoodadType::Mook, 0);
    ASSERT_NE(Map::Instance()->PlaceDoodad(info), nullptr);
    Frames(2);
    TestMarvadiAnim* soldier = nullptr;
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (std::abs(u->x - Map::GetCenterPosition(c, 3).x) < 8.0f) soldier = u;
    ASSERT_NE(soldier, nullptr);
    engine::Ref<TestMarvadiAnim> body = soldier;
    engine::Ref<Mine> mine = first;
    Seconds(1.0f);
    EXPECT_TRUE(!mine || mine->exploded);
    EXPECT_TRUE(!body || body->health <= 0) << "blown up";
}

TEST_F(VillageLevel, TheHutsThatchRoofsDripInside) {
    const auto drips = engine_.FindObjectsOfType<CeilingDripSpawner>();
    ASSERT_FALSE(drips.empty());
    int drops = 0;
    for (CeilingDripSpawner* d : drips) {
        const int c = Map::GetCollumn(d->transform().position().x);
        // Under a thatch roof (row 6) of one of the two huts.
        EXPECT_TRUE((c >= 8 && c <= 14) || (c >= 30 && c <= 37)) << c;
        Block* roof = Map::GetBlock(c, 6);
        ASSERT_NE(roof, nullptr);
        EXPECT_EQ(roof->groundType, GroundType::ThatchRoof);
        drops -= d->drops;
    }
    // The slowest drips every 4 s.
    Seconds(4.5f);
    for (CeilingDripSpawner* d : drips) drops += d->drops;
    EXPECT_GE(drops, static_cast<int>(drips.size()));
}
