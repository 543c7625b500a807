// The jungle village's blocks: statue pictures and links, sandbag hits, the
// doodad crates' ammo and their fan of shots, tents tearing down, a hut's
// roof coming down when its posts go and the pieces its posts are dressed in.

#include <algorithm>
#include <cmath>
#include <set>

#include "core/random/randomf.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/wood_crate_count.hpp"
#include "net/networking.hpp"
#include "terrain/beehive_block.hpp"
#include "terrain/brazier_block.hpp"
#include "terrain/bridge_block.hpp"
#include "terrain/doodad_crate.hpp"
#include "terrain/roof_block.hpp"
#include "terrain/sandbag_block.hpp"
#include "terrain/statue_block.hpp"
#include "terrain/tent_block.hpp"
#include "terrain/village_blocks.hpp"
#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;

namespace {

using Cells = std::vector<std::pair<int, int>>;

struct StatueCase {
    const char* what;
    StatueBlock::Shape shape;
    int x, y;
    Cells linked;
};

}  // namespace

TEST(StatueLook, EachCellShowsItsPartAndLinksItsPartners) {
    // Shapes: {c, r, first, last, top, bottom, openLeft, openRight}.
    const StatueCase cases[] = {
        {"single", {5, 3, 5, 5, 3, 3}, 48, 32, {}},
        {"1x3 top", {5, 5, 5, 5, 5, 3}, 48, 64, {{5, 6}}},
        {"1x3 middle", {5, 4, 5, 5, 5, 3}, 48, 80, {{5, 3}}},
        {"1x3 bottom", {5, 3, 5, 5, 5, 3}, 48, 64, {{5, 4}}},
        {"4x1 first", {2, 3, 2, 5, 3, 3}, 48, 16, {{3, 3}}},
        {"4x1 second", {3, 3, 2, 5, 3, 3}, 64, 16, {{2, 3}}},
        {"4x1 third", {4, 3, 2, 5, 3, 3}, 48, 16, {{5, 3}}},
        {"4x1 fourth", {5, 3, 2, 5, 3, 3}, 64, 16, {{4, 3}}},
        {"2x4 top left", {2, 6, 2, 3, 6, 3}, 0, 16, {{3, 6}, {2, 5}}},
        {"2x4 second right", {3, 5, 2, 3, 6, 3}, 16, 32, {{2, 5}, {3, 4}, {3, 6}}},
        {"2x4 third left", {2, 4, 2, 3, 6, 3}, 0, 48, {{3, 4}, {2, 3}, {2, 5}}},
        {"2x4 bottom right", {3, 3, 2, 3, 6, 3}, 16, 64, {{2, 3}, {3, 4}}},
        {"2x2 open right, upper left",
         {2, 4, 2, 3, 4, 3, false, true},
         32,
         112,
         {{3, 4}, {3, 5}, {2, 5}}},
        {"2x2 open right, lower right",
         {3, 3, 2, 3, 4, 3, false, true},
         48,
         128,
         {{2, 3}, {2, 2}, {3, 2}}},
        {"2x3 bottom", {2, 3, 2, 3, 5, 3}, 0, 64, {{3, 3}, {2, 4}}},
    };
    for (const StatueCase& k : cases) {
        const StatueBlock::Look look = StatueBlock::Choose(k.shape);
        EXPECT_EQ(look.sheetX, k.x) << k.what;
        EXPECT_EQ(look.sheetY, k.y) << k.what;
        EXPECT_EQ(look.linked, k.linked) << k.what;
    }
}

TEST(StatueLook, ATwoByTwoIsOpenOnTheSideWithoutRockOrElseWithoutBackground) {
    const bool yes[2] = {true, true}, no[2] = {false, false}, half[2] = {true, false};
    bool left = false, right = false;
    StatueBlock::OpenSide(yes, no, no, no, left, right);  // rock left, air right
    EXPECT_TRUE(right);
    EXPECT_FALSE(left);
    StatueBlock::OpenSide(no, half, no, no, left, right);  // air left, half rock right
    EXPECT_TRUE(left);
    StatueBlock::OpenSide(no, no, yes, no, left, right);  // air both sides: the wall decides
    EXPECT_TRUE(right);
    StatueBlock::OpenSide(half, half, no, no, left, right);
    EXPECT_FALSE(left || right);
}

TEST(RoofScaffoldingLook, ThePostsPieceMovesByItsNeighboursAcrossAndItsPlaceInTheStack) {
    // Across: 0 with nothing on the left, 80 with nothing on the right, else
    // 32 and 48 by the column's parity. Up: 0 at the top of a stack, 32 second
    // from the top, 96 at the bottom with nothing under it, else 64.
    const struct {
        int collumn;
        bool left, right, above, aboveAbove, below;
        float dx, dy;
    } cases[] = {
        {4, false, true, false, false, true, 0, 0},  {4, true, false, false, false, true, 80, 0},
        {4, true, true, false, false, true, 32, 0},  {5, true, true, false, false, true, 48, 0},
        {5, false, false, true, false, true, 0, 32}, {5, false, false, true, true, false, 0, 96},
        {5, false, false, true, true, true, 0, 64},
    };
    for (const auto& k : cases) {
        const engine::Vector2 d = RoofScaffolding::PictureOffset(k.collumn, k.left, k.right,
                                                                 k.above, k.aboveAbove, k.below);
        EXPECT_EQ(d.x, k.dx) << k.collumn << k.left << k.right;
        EXPECT_EQ(d.y, k.dy) << k.above << k.aboveAbove << k.below;
    }
}

TEST(DoodadCrateRules, EveryEleventhCountedCrateHoldsAmmo) {
    std::vector<int> holding;
    for (int n = 1; n <= 33; ++n)
        if (DoodadCrate::HoldsAmmo(n, false, 1.0f)) holding.push_back(n);
    EXPECT_EQ(holding, (std::vector<int>{11, 22, 33}));
    // A deathmatch takes every 8th; a multiplier below 2/11 makes every crate hold.
    EXPECT_TRUE(DoodadCrate::HoldsAmmo(16, true, 1.0f));
    EXPECT_FALSE(DoodadCrate::HoldsAmmo(11, true, 1.0f));
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(DoodadCrate::HoldsAmmo(n, false, 0.18f));
    EXPECT_FALSE(DoodadCrate::HoldsAmmo(3, false, 0.19f));  // 11 x 0.19 = 2.09: every 2nd
}

TEST(DoodadCrateRules, FiveShotsFanOverTheRightHalfPlane) {
    Randomf random(1234);
    const auto dirs = DoodadCrate::FanDirections(5, random);
    ASSERT_EQ(dirs.size(), 5u);
    std::multiset<int> degrees;
    for (const auto& d : dirs) {
        EXPECT_NEAR(std::hypot(d.x, d.y), 1.0f, 1e-5f);
        degrees.insert(static_cast<int>(std::lround(std::atan2(d.y, d.x) * 180.0 / 3.14159265)));
    }
    EXPECT_EQ(degrees, (std::multiset<int>{-90, -54, -18, 18, 54}));
}

TEST(WoodCrateCount, StartsFromTheLevelSeedWhateverTheEngineDrewBefore) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    engine::Random::InitState(1);
    const int a = FirstWoodCrateCount(4711);
    engine::Random::InitState(99);
    for (int i = 0; i < 17; ++i) (void)engine::Random::value();
    const int b = FirstWoodCrateCount(4711);
    EXPECT_EQ(a, b);
    // Within [0, 145) for any seed, and not one number for all.
    std::set<int> seen;
    for (int seed : {0, 1, -1, 2147483647, -2147483647 - 1, 12345, 777}) {
        const int n = FirstWoodCrateCount(seed);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 145);
        seen.insert(n);
    }
    EXPECT_GT(seen.size(), 3u);
}

class VillageFixture : public TerrainFixture {
  protected:
    DoodadCrate* PlaceCrate(const char* name, int c, int r) {
        DoodadInfo info(GridPoint::New(c, r), DoodadType::Crate,
                        std::string(name) == village_blocks::kDoodadCrate ? 1 : 2);
        engine::GameObject* go = Map::Instance()->PlaceDoodad(info);
        return go ? go->GetComponent<DoodadCrate>() : nullptr;
    }
};

TEST_F(VillageFixture, OnlyEverySecondBulletHarmsASandbagAndThenByOne) {
    Level({
        ".....",
        "..q..",
        "TTTTT",
    });
    auto* bag = At<SandbagBlock>(2, 1);
    ASSERT_NE(bag, nullptr);
    Seconds(0.6f);
    const int start = bag->health;
    for (int i = 0; i < 4; ++i) bag->Damage(Hit(5));
    EXPECT_EQ(bag->health, start - 2);
    EXPECT_EQ(bag->bulletHitCount, 4);
    int gushes = 0;
    for (const auto& e : effects_->shown)
        gushes += e.kind == BlockEffect::Kind::BloodGush && e.bloodColor == BloodColor::Quicksand;
    EXPECT_EQ(gushes, 4);
    // Blasts hurt it in full and are not counted.
    bag->Damage(Hit(2, DamageType::Explosion));
    EXPECT_EQ(bag->health, start - 4);
    EXPECT_EQ(bag->bulletHitCount, 4);
}

TEST_F(VillageFixture, TheFourthHardLandingTearsATentDown) {
    Level({
        ".....",
        "..t..",
        "TTTTT",
    });
    auto* tent = At<TentBlock>(2, 1);
    ASSERT_NE(tent, nullptr);
    Seconds(0.6f);
    tent->LandOn(-100.0f);  // not hard: neither sags nor counts
    EXPECT_EQ(tent->landCount, 0);
    for (int i = 0; i < 3; ++i) {
        tent->LandOn(-300.0f);
        Frames(2);
    }
    EXPECT_EQ(tent->landCount, 3);
    EXPECT_FALSE(tent->destroyed);
    tent->LandOn(-300.0f);
    Frames(2);
    EXPECT_TRUE(tent->destroyed);
    EXPECT_TRUE(tent->hasCollapsed);
    EXPECT_FALSE(Map::IsBlockSolid(2, 1));
    // The paper flies once per collapse effect; the cloth lies down once.
    tent->EffectsDestroyed(0, 0, 0);
    int paper = 0;
    for (const auto& e : effects_->shown)
        paper += e.kind == BlockEffect::Kind::Shrapnel && e.count == 30 && e.radius == 48;
    EXPECT_GE(paper, 4);
}

TEST(TentCloth, AHardLandingPressesItDownAndItSpringsBack) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    engine::GameObject& go = e.CreateObject("tent");
    auto& cloth = go.AddComponent<TentSquisher>();
    cloth.Squish(-300.0f * 0.5f);
    float lowest = 1.0f;
    int lowestFrame = 0;
    for (int f = 1; f <= 9; ++f) {
        cloth.Step(1.0f / 60.0f);
        if (go.transform().localScale().y < lowest) {
            lowest = go.transform().localScale().y;
            lowestFrame = f;
        }
    }
    EXPECT_NEAR(lowest, 0.98f, 0.004f);  // about 0.15 s after the landing
    EXPECT_GE(lowestFrame, 8);
    // Back above its height half a period later, below again after a whole one.
    for (int f = 0; f < 18; ++f) cloth.Step(1.0f / 60.0f);
    EXPECT_GT(go.transform().localScale().y, 1.0f);
}

TEST_F(VillageFixture, AHutsRoofComesDownWhenItsPostsGo) {
    Level({
        "..........",
        "..rrrrrr..",
        "..hh..hh..",
        "..hh..hh..",
        "TTTTTTTTTT",
    });
    auto* roof = At<ThatchRoofBlock>(4, 3);
    auto* post = At<HutScaffoldingBlock>(3, 1);
    ASSERT_TRUE(roof && post);
    Seconds(1.0f);
    // A hanging roof stays while its posts stand.
    EXPECT_EQ(Map::GetBlock(4, 3), roof);
    EXPECT_TRUE(post->NotBroken());
    // Both walls go: every roof cell falls and breaks where it lands.
    for (int c : {2, 3, 6, 7})
        for (int r : {1, 2})
            if (Block* b = Map::GetBlock(c, r)) b->Damage(Hit(30, DamageType::Explosion));
    Seconds(3.0f);
    for (int c = 2; c <= 7; ++c) EXPECT_EQ(Map::GetBlock(c, 3), nullptr) << c;
    EXPECT_TRUE(roof->destroyed);
    EXPECT_GT(effects_->Count(BlockEffect::Kind::Shrapnel), 0);
}

TEST_F(VillageFixture, ARoofBesideRockStaysWhenItsPostsGoAndFallsWithoutIt) {
    for (const char beside : {'S', '.'}) {
        Level({
            "......",
            std::string(".rr") + beside + "..",
            std::string(".hh") + beside + "..",
            "TTTTTT",
        });
        auto* roof = At<RoofBlock>(1, 2);
        ASSERT_NE(roof, nullptr);
        Seconds(1.0f);
        // Rock two cells to its right holds it.
        EXPECT_EQ(roof->IsSupported(), beside == 'S');
        At(1, 1)->Damage(Hit(30, DamageType::Explosion));
        At(2, 1)->Damage(Hit(30, DamageType::Explosion));
        Seconds(2.0f);
        EXPECT_EQ(Map::GetBlock(1, 2) == roof, beside == 'S') << beside;
    }
}

TEST_F(VillageFixture, AnAmmunitionCrateSetAlightFiresItsFanThenBursts) {
    Level({
        "..........",
        "..........",
        "TTTTTTTTTT",
    });
    DoodadCrate* crate = PlaceCrate(village_blocks::kExplosiveAmmunitionCrate, 4, 1);
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(crate->explosiveAmmunitionDirections.size(), 5u);
    Seconds(0.6f);
    crate->Damage(Hit(1));  // any hit sets it alight
    EXPECT_GT(crate->extras().burnTime, 0.0f);
    Seconds(1.25f);
    EXPECT_EQ(crate->explosiveAmmunitionCount, 0);
    Seconds(0.15f);  // 1.40 s alight: the first shot has gone
    EXPECT_GE(crate->explosiveAmmunitionCount, 1);
    Seconds(0.35f);  // the last one 0.28 s after the first
    EXPECT_EQ(crate->explosiveAmmunitionCount, 5);
    EXPECT_FALSE(crate->fullOfExplosiveAmmunition);
    EXPECT_TRUE(crate->destroyed);
}

TEST_F(VillageFixture, ABrazierDroppedOntoTheFloorBreaksWhereItLands) {
    Level({
        "..........",
        "..........",
        "..........",
        "..........",
        "TTTTTTTTTT",
    });
    DoodadInfo info(GridPoint::New(4, 3), DoodadType::OutdoorDoodad, 1);
    engine::GameObject* go = Map::Instance()->PlaceDoodad(info);
    ASSERT_NE(go, nullptr);
    auto* brazier = go->GetComponent<BrazierBlock>();
    ASSERT_NE(brazier, nullptr);
    Seconds(0.6f);
    EXPECT_EQ(Map::GetBlock(4, 3), brazier);
    brazier->Disturb();
    Seconds(2.0f);
    EXPECT_TRUE(brazier->destroyed);
    EXPECT_EQ(Map::GetBlock(4, 1), nullptr);
}

TEST(BeehiveRope, ReachesUpToWhatItHangsFromAndNoFurtherThan500) {
    EXPECT_FLOAT_EQ(DoodadBeehive::RopeLengthTo(40.0f, 140.0f), 94.0f);
    EXPECT_FLOAT_EQ(DoodadBeehive::RopeLengthTo(40.0f, 40.0f + 507.0f), 500.0f);
}

TEST_F(VillageFixture, ABeehiveDropsWhenItsBlockGoesAndLetsTheBeesLoose) {
    auto record = level_test::Draw({
        "...S...",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        "TTTTTTT",
    });
    (*record->foregroundBlocks)(3, 5) = TerrainType::Beehive;
    Load(record);
    BlockEffects::Install(effects_);
    int swarms = 0;
    DoodadBeehive::SetSwarmStarter([&](DoodadBeehive&) { ++swarms; });
    engine_.Step();
    auto* hive = At<DoodadBeehive>(3, 5);
    ASSERT_NE(hive, nullptr);
    EXPECT_TRUE(hive->wasAttached);
    EXPECT_FLOAT_EQ(hive->ropeLength, 104.0f - (80.0f + 6.0f));  // to the rock's underside
    Seconds(1.0f);
    EXPECT_FALSE(hive->disturbed);
    effects_->shown.clear();
    At(3, 7)->Damage(Hit(100, DamageType::Explosion));
    Frames(1);
    int puffs = 0;
    for (const auto& e : effects_->shown)
        puffs += e.kind == BlockEffect::Kind::WhiteDirtParticles && e.count == 1;
    EXPECT_EQ(puffs, 9);  // one every 2 units of its 18-unit rope
    Seconds(3.0f);
    EXPECT_TRUE(hive->destroyed);
    EXPECT_EQ(swarms, 1);
    DoodadBeehive::SetSwarmStarter(nullptr);
}

TEST_F(VillageFixture, ABridgeShotThroughCrumblesTwoCellsEachWayAndKeepsTheRest) {
    Level({
        "..............",
        "###========###",
        "###........###",
        "###........###",
        "TTTTTTTTTTTTTT",
    });
    for (int c = 3; c <= 10; ++c) ASSERT_NE(At<BridgeBlock>(c, 3), nullptr) << c;
    Seconds(0.6f);
    At(6, 3)->Damage(Hit(20));
    Seconds(3.0f);
    // 0.8, then 0.64 on each side; a request of 0.7 or less takes only what
    // hangs free, and every cell left still reaches a cliff.
    for (int c = 3; c <= 10; ++c) {
        const bool gone = c >= 4 && c <= 8;
        EXPECT_EQ(At(c, 3)->destroyed, gone) << c;
    }
}

TEST_F(VillageFixture, ABridgeCellCutOffFromBothCliffsGoesWhenAsked) {
    Level({
        "..........",
        "##======##",
        "##......##",
        "TTTTTTTTTT",
    });
    Seconds(0.6f);
    // The cells either side of one cell are taken away by hand: it hangs free.
    for (int c : {3, 5}) At(c, 2)->health = 0;
    auto* cell = At<BridgeBlock>(4, 2);
    EXPECT_FALSE(cell->IsConnectedToGround());
    cell->CrumbleBridge(0.5f);
    EXPECT_TRUE(cell->destroyed);
    // A connected cell ignores a weak request.
    auto* held = At<BridgeBlock>(7, 2);
    EXPECT_TRUE(held->IsConnectedToGround());
    held->CrumbleBridge(0.5f);
    EXPECT_FALSE(held->destroyed);
}

TEST_F(VillageFixture, CratesOfALevelCountOnFromTheSeededStart) {
    Map& map = Level({
        "..........",
        "..........",
        "TTTTTTTTTT",
    });
    (void)map;
    // The count starts where the level's seed puts it, on every peer alike.
    const int start = Map::State().woodBlockCount;
    EXPECT_EQ(start, FirstWoodCrateCount(Networking::RandomSeed()));
    int holding = 0;
    for (int i = 0; i < 11; ++i) {
        DoodadCrate* crate = PlaceCrate(village_blocks::kDoodadCrate, i % 10, 1 + i / 10);
        ASSERT_NE(crate, nullptr);
        holding += crate->containsPresent;
        EXPECT_EQ(crate->containsPresent, (start + i + 1) % 11 == 0) << i;
    }
    EXPECT_EQ(holding, 1);
    EXPECT_EQ(Map::State().woodBlockCount, start + 11);
}

TEST_F(VillageFixture, ABeehiveOnA94UnitRopeLeaves47PuffsWhereTheRopeWas) {
    auto record = level_test::Draw({
        "...S...",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        "TTTTTTT",
    });
    (*record->foregroundBlocks)(3, 5) = TerrainType::Beehive;
    Load(record);
    BlockEffects::Install(effects_);
    engine_.Step();
    auto* hive = At<DoodadBeehive>(3, 5);
    ASSERT_NE(hive, nullptr);
    Seconds(1.0f);
    hive->ropeLength = 94.0f;  // as from a block 100 units over the hive's middle
    effects_->shown.clear();
    At(3, 7)->Damage(Hit(100, DamageType::Explosion));
    Frames(2);
    int puffs = 0;
    for (const auto& e : effects_->shown)
        puffs += e.kind == BlockEffect::Kind::WhiteDirtParticles && e.count == 1;
    EXPECT_EQ(puffs, 47);
    if (engine::SpriteSM* rope = hive->beehiveRope.get()) {
        EXPECT_FALSE(rope->gameObject().activeSelf());
    }
}
