// The grid blast: its flood over levels drawn as text, its count, its forced
// directions, a recycled blast drawing from the seed of its new use, and the
// cross blast's arms.

#include <set>
#include <utility>

#include "../map/level_fixture.hpp"
#include "core/pools/effect_pool.hpp"
#include "projectiles/bomberman_style_explosion.hpp"
#include "projectiles/flash_bang_explosion.hpp"

namespace {

using Cells = std::set<std::pair<int, int>>;

class GridBlast : public level_test::LevelFixture {
  protected:
    FlashBangExplosion& Blast(int c, int r, DirectionEnum direction, int seed, bool air) {
        auto& go = engine_.CreateObject("blast");
        go.transform().SetPosition({16.0f * c, 16.0f * r, 0.0f});
        auto& blast = go.AddComponent<FlashBangExplosion>();
        blast.blindUnits = false;
        blast.canMoveIntoAir = air;
        blast.seed = seed;
        blast.Setup(5, nullptr, direction);
        return blast;
    }
    // Steps until the blast has ended (it ends by time or count).
    Cells Run(FlashBangExplosion& blast, float* lasted = nullptr) {
        engine::Ref<FlashBangExplosion> ref(&blast);
        Cells cells;
        float t = 0;
        for (; t < 5.0f && ref && ref->gameObject().activeSelf(); t += 1.0f / 60) {
            for (const auto& p : ref->Reached()) cells.insert({p.collumn, p.row});
            engine_.Step(1.0f / 60);
        }
        if (lasted) *lasted = t;
        return cells;
    }
};

// Ten rows of open air over two of earth, 30 wide; a wall of earth at column 20.
std::vector<std::string> Field() {
    std::vector<std::string> rows(10, std::string(30, '.'));
    for (int r = 4; r < 10; ++r) rows[r][20] = '#';
    rows.push_back(std::string(30, '#'));
    rows.push_back(std::string(30, '#'));
    return rows;
}

}  // namespace

TEST_F(GridBlast, FloodsOverTextGrids) {
    struct Case {
        const char* name;
        int c, r;
        DirectionEnum direction;
        bool air;
    };
    const Case cases[] = {
        {"in the open", 10, 6, DirectionEnum::Any, true},
        {"creeping along the ground", 10, 2, DirectionEnum::Any, false},
        {"forced left", 10, 2, DirectionEnum::Left, true},
        {"forced right into the wall", 17, 2, DirectionEnum::Right, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Load(level_test::Draw(Field()));
        engine_.Step();
        FlashBangExplosion& blast = Blast(k.c, k.r, k.direction, 3, k.air);
        float lasted = 0;
        const Cells cells = Run(blast, &lasted);
        ASSERT_FALSE(cells.empty());
        EXPECT_LE(cells.size(), 40u) << "a blast makes at most 40 cells";
        EXPECT_LE(lasted, 2.4f + 0.05f) << "and lasts at most 2.4 s";
        for (auto [c, r] : cells) {
            EXPECT_FALSE(Map::IsBlockSolid(c, r)) << c << "," << r;
            // Along the ground, away from the level's edge and the wall, the flood
            // keeps to the cells on top of the ground.
            if (!k.air && c >= 3 && c <= 16) {
                EXPECT_EQ(r, 2) << c;
            }
            if (k.direction == DirectionEnum::Left) {
                EXPECT_LE(c, k.c);
                EXPECT_GE(r, k.r - 1);
                EXPECT_LE(r, k.r + 2);
            }
            if (k.direction == DirectionEnum::Right) {
                EXPECT_GE(c, k.c);
            }
        }
        if (k.direction == DirectionEnum::Right) {
            // Three columns to the wall: the flood stops growing and the blast ends.
            EXPECT_LT(lasted, 0.5f);
        }
    }
}

TEST_F(GridBlast, ARecycledBlastDrawsFromTheSeedOfItsNewUse) {
    Load(level_test::Draw(Field()));
    engine_.Step();
    const Cells fresh = Run(Blast(10, 6, DirectionEnum::Any, 9, true));
    auto& holder = engine_.CreateObject("blast template");
    holder.SetActive(false);
    auto& original = holder.AddComponent<FlashBangExplosion>();
    original.blindUnits = false;
    Effects::EffectPool pool(nullptr, original);
    const auto use = [&](int seed) {
        auto* blast = dynamic_cast<FlashBangExplosion*>(
            pool.Request(original, {160.0f, 96.0f, 0.0f}, engine::Quaternion::identity()));
        EXPECT_NE(blast, nullptr);
        blast->gameObject().SetActive(true);  // a copy of the sleeping template
        blast->seed = seed;
        blast->Setup(5, nullptr, DirectionEnum::Any);
        return blast;
    };
    FlashBangExplosion* first = use(4);
    const Cells four = Run(*first);
    ASSERT_NE(four, fresh) << "seeds 4 and 9 jump alike: pick others";
    FlashBangExplosion* again = use(9);
    ASSERT_EQ(again, first) << "the pool hands the same blast back";
    EXPECT_EQ(Run(*again), fresh);
}

TEST_F(GridBlast, ACrossBlastSpreadsAlongItsRowAndColumnToItsReach) {
    Load(level_test::Draw(Field()));
    engine_.Step();
    auto& go = engine_.CreateObject("cross");
    go.transform().SetPosition({16.0f * 8, 16.0f * 6, 0.0f});
    auto& cross = go.AddComponent<BombermanStyleExplosion>();
    cross.blindUnits = false;
    cross.maxRange = 3;
    cross.Setup(5, nullptr, DirectionEnum::Any);
    Cells expected;
    for (int k = 1; k <= 3; ++k)
        for (auto cell :
             {std::pair{8 - k, 6}, std::pair{8 + k, 6}, std::pair{8, 6 - k}, std::pair{8, 6 + k}})
            expected.insert(cell);
    EXPECT_EQ(Run(cross), expected);
}
