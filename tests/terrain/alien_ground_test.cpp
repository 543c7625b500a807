// The alien ground: explosive earth cells that burst once in acid, flesh that
// wobbles and grows back from its seeded stream, crushing what is in the way.

#include <cmath>
#include <set>

#include "map/map_data.hpp"
#include "net/networking.hpp"
#include "terrain/alien_earth_block.hpp"
#include "terrain/alien_flesh_block.hpp"
#include "terrain/slime_cover.hpp"
#include "terrain_fixture.hpp"
#include "units/character_controller.hpp"

using terrain_test::TerrainFixture;

namespace {

// A level of alien earth three cells deep over stone, with the share of
// explosive cells given.
std::vector<std::string> EarthRows() {
    return {std::string(16, '.'), std::string(16, '.'), std::string(16, '.'), std::string(16, 'A'),
            std::string(16, 'A'), std::string(16, 'A'), std::string(16, 'S')};
}

// One alien earth cell, (8, 3), in stone.
std::vector<std::string> OneCellRows() {
    return {std::string(16, '.'), std::string(16, '.'), std::string(16, '.'), "SSSSSSSSASSSSSSS",
            std::string(16, 'S'), std::string(16, 'S'), std::string(16, 'S')};
}

}  // namespace

class AlienEarth : public TerrainFixture {
  protected:
    Map& EarthLevel(float share, const std::vector<std::string>& rows = EarthRows()) {
        Networking::SetSeed(4242);
        auto record = level_test::Draw(rows);
        record->alienExplosiveBlockSpawnProbability = share;
        Map& map = Load(record);
        BlockEffects::Install(effects_);
        engine_.Step();
        return map;
    }
    static std::set<std::pair<int, int>> Explosive() {
        std::set<std::pair<int, int>> cells;
        for (int c = 0; c < 16; ++c)
            for (int r = 1; r <= 3; ++r)
                if (auto* b = At<AlienEarthBlock>(c, r); b && b->explosive) cells.insert({c, r});
        return cells;
    }
    int Bursts() const {
        int n = 0;
        for (const auto& e : effects_->shown)
            n += e.kind == BlockEffect::Kind::SlimeParticles && e.count == 300;
        return n;
    }
};

TEST_F(AlienEarth, TheShareIsACountOutOfFiftyFourCells) {
    EarthLevel(54.0f);
    EXPECT_EQ(Explosive().size(), 48u) << "above 53: every cell";
    EarthLevel(0.0f);
    EXPECT_TRUE(Explosive().empty());
    // A share of 9: the cells whose fixed number (0 to 53) is below 9.
    EarthLevel(9.0f);
    const auto explosive = Explosive();
    EXPECT_LT(explosive.size(), 48u);
    for (int c = 0; c < 16; ++c)
        for (int r = 1; r <= 3; ++r) {
            auto* b = At<AlienEarthBlock>(c, r);
            const int n = b->PsuedoRandomNumber(53);
            ASSERT_TRUE(n >= 0 && n <= 53);
            EXPECT_EQ(explosive.count({c, r}) == 1, n < 9) << c << "," << r;
            if (n < 9) {
                ASSERT_NE(b->explodyGlow.get(), nullptr);
                EXPECT_TRUE(b->explodyGlow->activeSelf()) << "an explosive cell glows";
            }
        }
}

TEST_F(AlienEarth, ACellAskedToCollapseWithNoChanceStillBurstsOnceInAcid) {
    EarthLevel(54.0f, OneCellRows());
    auto* cell = At<AlienEarthBlock>(8, 3);
    ASSERT_NE(cell, nullptr);
    DoodadInfo info(GridPoint::New(8, 4), DoodadType::Mook, 0);
    ASSERT_NE(Map::Instance()->PlaceDoodad(info), nullptr);
    Frames(2);
    engine::Ref<TestMarvadiAnim> soldier;
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (std::abs(u->x - Map::GetCenterPosition(8, 4).x) < 8.0f) soldier = u;
    ASSERT_TRUE(soldier);
    const int health = soldier->health;
    cell->Collapse(0, 0, 0.0f);
    EXPECT_TRUE(cell->exploded);
    EXPECT_EQ(Bursts(), 1);
    const BlockEffect* pop = effects_->Last(BlockEffect::Kind::RangePop);
    ASSERT_NE(pop, nullptr);
    EXPECT_FLOAT_EQ(pop->radius, 96.0f);
    EXPECT_FALSE(cell->gameObject().activeSelf());
    // The acid reaches the soldier standing on it: thrown and eaten away.
    Seconds(2.0f);
    EXPECT_TRUE(!soldier || soldier->health < health);
    // A collapse again, or a reset and a collapse: no second burst, though the
    // reset cell still glows.
    cell->Collapse(0, 0, 1.0f);
    cell->gameObject().SetActive(true);
    cell->ResetBlock();
    EXPECT_TRUE(cell->explosive);
    EXPECT_TRUE(cell->explodyGlow->activeSelf());
    cell->Collapse(0, 0, 1.0f);
    Frames(2);
    EXPECT_EQ(Bursts(), 1);
}

TEST_F(AlienEarth, BurstsSetEachOtherOffAndSlimeTheGroundAround) {
    EarthLevel(54.0f, OneCellRows());
    auto* cell = At<AlienEarthBlock>(8, 3);
    const int health = At(7, 3)->health;
    cell->Collapse(0, 0, 1.0f);
    Frames(1);
    // Within 48 of the burst the ground takes 12 acid; its faces take slime.
    EXPECT_LT(At(7, 3)->health, health);
    int slimed = 0;
    for (int c = 5; c <= 11; ++c)
        for (int r = 1; r <= 3; ++r)
            if (Block* b = At(c, r)) slimed += !SlimeCovers::On(*b).empty();
    EXPECT_GT(slimed, 0);
    // In a field of explosive cells one burst brings down every cell in reach,
    // and each of those bursts in turn.
    EarthLevel(54.0f);
    At<AlienEarthBlock>(8, 3)->Collapse(0, 0, 1.0f);
    Frames(2);
    EXPECT_GT(Bursts(), 10);
}

class AlienFlesh : public TerrainFixture {
  protected:
    static AlienFleshBlock* F(int c, int r) { return At<AlienFleshBlock>(c, r); }
};

TEST(AlienFleshRules, TheGrowthComesFromTheSideOfTheNeighbourThatGrowsIt) {
    Block grower, cell;
    grower.collumn = 5;
    grower.row = 5;
    const struct {
        int c, r;
        DirectionEnum from;
    } cases[] = {{4, 5, DirectionEnum::Right},
                 {6, 5, DirectionEnum::Left},
                 {5, 4, DirectionEnum::Up},
                 {5, 6, DirectionEnum::Down}};
    for (const auto& k : cases) {
        cell.collumn = k.c;
        cell.row = k.r;
        EXPECT_EQ(AlienFleshBlock::GrowthSide(grower, cell), k.from) << k.c << "," << k.r;
    }
    Randomf r(7);
    for (int i = 0; i < 200; ++i) {
        const float up = AlienFleshBlock::RegrowthDelay(r, DirectionEnum::Up);
        const float down = AlienFleshBlock::RegrowthDelay(r, DirectionEnum::Down);
        const float side = AlienFleshBlock::RegrowthDelay(r, DirectionEnum::Left);
        EXPECT_TRUE(up >= 0.7f && up <= 1.2f) << up;
        EXPECT_TRUE(down >= 0.5f && down <= 0.9f) << down;
        EXPECT_TRUE(side >= 1.0f && side <= 1.4f) << side;
    }
}

TEST_F(AlienFlesh, ADestroyedCellGrowsBackWholeAfterAboutASecondAndAHalf) {
    Level({"..........", "...LLL....", "...LLL....", "...LLL....", "TTTTTTTTTT"});
    AlienFleshBlock* centre = F(4, 2);
    ASSERT_NE(centre, nullptr);
    centre->Damage(Hit(50, DamageType::Explosion));
    Frames(1);
    ASSERT_TRUE(centre->destroyed);
    EXPECT_FALSE(Map::IsBlockSolid(4, 2));
    // The earliest start is 0.5 s (from below), the growth takes 16 frames.
    Seconds(0.45f);
    EXPECT_FALSE(centre->regenerating);
    bool grew = false;
    DirectionEnum from = DirectionEnum::None;
    for (int i = 0; i < 60 * 3 && centre->destroyed; ++i) {
        Frames(1);
        if (centre->regenerating && !grew) {
            grew = true;
            from = centre->regeningFrom;
        }
    }
    EXPECT_TRUE(grew);
    EXPECT_NE(from, DirectionEnum::None);
    EXPECT_FALSE(centre->destroyed);
    EXPECT_GE(centre->health, 1);
    EXPECT_TRUE(Map::IsBlockSolid(4, 2));
}

TEST_F(AlienFlesh, ASlimedNeighbourWaitsUntilItsSlimeIsGone) {
    Level({"..........", "..........", "...LL.....", "TTTTTTTTTT"});
    AlienFleshBlock* keeper = F(3, 1);
    AlienFleshBlock* hole = F(4, 1);
    ASSERT_TRUE(keeper && hole);
    Frames(1);
    ASSERT_TRUE(SlimeCovers::AddSlime(1, 3, 1, DirectionEnum::Up));
    hole->Damage(Hit(50, DamageType::Explosion));
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        if (!SlimeCovers::On(*keeper).empty()) {
            ASSERT_FALSE(hole->regenerating) << "frame " << i;
        }
    }
}

TEST_F(AlienFlesh, AHitOnTheGrowthKillsItAndTheNeighboursAskAgain) {
    Level({"..........", "...LLL....", "...LLL....", "...LLL....", "TTTTTTTTTT"});
    AlienFleshBlock* centre = F(4, 2);
    centre->Damage(Hit(50, DamageType::Explosion));
    for (int i = 0; i < 60 * 3 && !centre->regenerating; ++i) Frames(1);
    ASSERT_TRUE(centre->regenerating);
    Frames(3);
    centre->Damage(Hit(1));
    EXPECT_FALSE(centre->regenerating);
    EXPECT_TRUE(centre->destroyed);
    Seconds(3.0f);
    EXPECT_FALSE(centre->destroyed) << "grown back again";
}

TEST_F(AlienFlesh, AUnitInTheHoleIsCrushedByTheGrowthComingDown) {
    // The hole's one flesh neighbour is above it: the growth comes down on a
    // soldier standing on the steel floor.
    Level({".......", "..LLL..", "..TLT..", "TTTTTTT"});
    AlienFleshBlock* hole = F(3, 1);
    ASSERT_NE(hole, nullptr);
    hole->Damage(Hit(50, DamageType::Explosion));
    Frames(1);
    DoodadInfo info(GridPoint::New(3, 1), DoodadType::Mook, 0);
    ASSERT_NE(Map::Instance()->PlaceDoodad(info), nullptr);
    Frames(2);
    engine::Ref<TestMarvadiAnim> soldier;
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (std::abs(u->x - Map::GetCenterPosition(3, 1).x) < 8.0f) soldier = u;
    ASSERT_TRUE(soldier);
    DirectionEnum from = DirectionEnum::None;
    int starts = 0;
    bool was = false;
    for (int i = 0; i < 60 * 8 && hole->destroyed; ++i) {
        Frames(1);
        if (hole->regenerating && !was) {
            from = hole->regeningFrom;
            ++starts;
        }
        was = hole->regenerating;
    }
    EXPECT_EQ(from, DirectionEnum::Up);
    EXPECT_TRUE(!soldier || soldier->health <= 0) << "crushed against the floor";
    EXPECT_FALSE(hole->destroyed) << starts << " starts";
}

TEST_F(AlienFlesh, ABounceWobblesTheCellAndItsTwoNeighboursAndNoFurther) {
    Level({"...........", "...........", ".LLLLLLLLL.", "TTTTTTTTTTT"});
    Frames(1);
    F(5, 1)->BounceOn();
    EXPECT_FLOAT_EQ(F(5, 1)->bounceScale, 1.6f);
    float most[11] = {};
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        for (int c = 1; c <= 9; ++c) most[c] = std::max(most[c], F(c, 1)->bounceScale);
    }
    // After its 0.2 s the cell's strength has fallen from 1.6 to about 0.66: its
    // neighbours start at that less 0.15, and are down to about 0.15 (under
    // 0.33) at their own turn, so the wobble goes no further.
    for (int c : {4, 6}) EXPECT_TRUE(most[c] > 0.4f && most[c] < 0.6f) << c << ": " << most[c];
    for (int c : {1, 2, 3, 7, 8, 9}) EXPECT_FLOAT_EQ(most[c], 0.0f) << c;
    EXPECT_FLOAT_EQ(F(5, 1)->transform().localScale().y, 1.0f) << "still again";
}
