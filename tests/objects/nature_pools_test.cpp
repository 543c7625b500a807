// Pools of blood and acid: pools a cell apart link up; a pool drains three
// fullness a second through an open side, from 1 to 0.1 in 0.3 s and no lower;
// a pool walled in on both sides keeps full; of two linked pools the one with
// the open side drains first and its partner follows once it is below 0.9;
// hits splash and ripple a pool but never hurt it, and a dead pool ignores them.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "../map/level_fixture.hpp"
#include "map/doodad_info.hpp"
#include "objects/pools.hpp"

namespace {

class Pools : public level_test::LevelFixture {
  protected:
    Pools() {
        auto data = level_test::Draw({
            "..............................",
            "..............................",
            "..............................",
            "######.#####..######..........",
            "##############################",
        });
        // The indoor things: the grating, the city's eight props, then blood,
        // sewage and acid pools.
        for (int c : {6, 12, 13, 20, 21, 25})
            data->DoodadList().push_back(std::make_shared<DoodadInfo>(
                GridPoint::New(c, 1), DoodadType::IndoorDoodad, c == 25 ? 11 : 9));
        Load(data);
        engine_.Step(1.0f / 60.0f);
        for (auto* p : engine_.FindObjectsOfType<DoodadBloodPool>()) {
            pools_[p->collumn] = p;
            p->fullness = 1.0f;
        }
    }
    void Drain(float seconds, float step = 0.01f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            for (auto& [c, p] : pools_) p->Drain(step);
    }
    std::map<int, DoodadBloodPool*> pools_;
};

TEST_F(Pools, PoolsACellApartLinkUpAndOnlyThose) {
    ASSERT_EQ(pools_.size(), 6u);
    EXPECT_EQ(pools_[12]->right.get(), pools_[13]);
    EXPECT_EQ(pools_[13]->left.get(), pools_[12]);
    EXPECT_EQ(pools_[20]->right.get(), pools_[21]);
    EXPECT_EQ(pools_[6]->left.get(), nullptr);
    EXPECT_EQ(pools_[6]->right.get(), nullptr);
    EXPECT_EQ(pools_[25]->left.get(), nullptr);
}

TEST_F(Pools, ALonePoolWithAnOpenSideDrainsFromOneToATenthInThreeTenthsOfASecond) {
    DoodadBloodPool* lone = pools_[25];
    ASSERT_TRUE(dynamic_cast<DoodadAcidPool*>(lone));
    const struct {
        float seconds, fullness;
    } rows[] = {{0.1f, 0.7f}, {0.1f, 0.4f}, {0.1f, 0.1f}, {0.2f, 0.1f}};
    for (const auto& row : rows) {
        Drain(row.seconds);
        EXPECT_NEAR(lone->fullness, row.fullness, 1e-3f);
    }
}

TEST_F(Pools, APoolWalledInOnBothSidesKeepsFull) {
    Drain(1.0f);
    EXPECT_EQ(pools_[6]->fullness, 1.0f);
    EXPECT_EQ(pools_[12]->fullness, 1.0f);
    EXPECT_EQ(pools_[13]->fullness, 1.0f);
}

TEST_F(Pools, OfTwoLinkedPoolsTheOpenOneDrainsFirstItsPartnerOnceItIsBelowNineTenths) {
    DoodadBloodPool *inner = pools_[20], *outer = pools_[21];
    Drain(0.03f);
    EXPECT_NEAR(outer->fullness, 0.91f, 1e-3f);
    EXPECT_EQ(inner->fullness, 1.0f);
    Drain(0.01f);
    EXPECT_LT(outer->fullness, 0.9f);
    Drain(0.01f);
    EXPECT_LT(inner->fullness, 1.0f) << "the level difference opened its side";
    Drain(2.0f);
    EXPECT_NEAR(outer->fullness, 0.1f, 1e-4f);
    EXPECT_NEAR(inner->fullness, 0.1f, 1e-4f);
}

TEST_F(Pools, AnOpenSideIsAGoneBlockOrAGoneNeighbour) {
    DoodadBloodPool* walled = pools_[6];
    EXPECT_FALSE(walled->LeftOpen());
    walled->leftBlock->destroyed = true;
    EXPECT_TRUE(walled->LeftOpen());
    DoodadBloodPool* a = pools_[12];
    EXPECT_FALSE(a->RightOpen());
    pools_[13]->collapsed = true;
    EXPECT_TRUE(a->RightOpen());
}

TEST_F(Pools, HitsSplashAndRippleAPoolButNeverHurtIt) {
    DoodadBloodPool* pool = pools_[6];
    const int health = pool->health;
    bool showHit = true;
    const DamageObject shot(5, DamageType::Bullet, 100, 0, pool->x, pool->y, nullptr);
    EXPECT_TRUE(pool->DamageOptional(shot, showHit));
    EXPECT_FALSE(pool->Damage(shot));
    EXPECT_EQ(pool->health, health);
    EXPECT_EQ(pool->sprays, 2) << "two hits in one frame spray twice";
    EXPECT_TRUE(pool->disturbed);
    EXPECT_EQ(pool->amplitudeTarget, 2.0f);
    pool->isDead = true;
    EXPECT_TRUE(pool->DamageOptional(shot, showHit));
    EXPECT_FALSE(pool->Damage(shot));
    EXPECT_EQ(pool->sprays, 2) << "a dead pool ignores hits";
}

TEST_F(Pools, ARippleDiesAwayAndAPushBelowOneStartsNone) {
    DoodadBloodPool* pool = pools_[12];
    pool->ApplyForce(0.0f, 0.0f, 0.5f, 0.5f);
    EXPECT_FALSE(pool->disturbed);
    pool->ApplyForce(0.0f, 0.0f, 0.0f, 1.5f);
    EXPECT_TRUE(pool->disturbed);
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        pool->RunRipple(1.0f / 60.0f);
        moved = moved || std::abs(pool->offset) > 0.05f;
    }
    EXPECT_TRUE(moved) << "the surface rose and fell";
    for (int i = 0; i < 1200 && pool->disturbed; ++i) pool->RunRipple(1.0f / 60.0f);
    EXPECT_FALSE(pool->disturbed);
    EXPECT_EQ(pool->amplitude, 0.0f);
}

}  // namespace

TEST_F(Pools, AWholeAcidPoolIsTheAcidAUnitStandsIn) {
    DoodadBloodPool* acid = pools_[25];
    EXPECT_EQ(Map::GetNearestAcid(acid->x, acid->y, 2.0f), acid);
    EXPECT_EQ(Map::GetNearestAcid(pools_[6]->x, pools_[6]->y, 2.0f), nullptr)
        << "blood burns no one";
}

namespace {

// A block soaked in oil lays an oil pool on its top, in the empty cell above,
// and that pool drains only to a fifth: from 1 it stops at 0.2, not 0.1.
TEST_F(Pools, ASoakedBlockLaysAnOilPoolThatKeepsAFifth) {
    Block* block = Map::GetBlock(2, 1);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->extras().oilPoolPlaced.get(), nullptr);
    block->Bloody(DirectionEnum::Up, BloodColor::Oil, true);
    engine::GameObject* placed = block->extras().oilPoolPlaced.get();
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(block->isOily);
    auto* oil = placed->GetComponent<DoodadBloodPool>();
    ASSERT_NE(oil, nullptr);
    EXPECT_EQ(oil->fluidType, FluidType::Oil);
    EXPECT_EQ(oil->minFullness, 0.2f);
    engine_.Step(1.0f / 60.0f);
    EXPECT_EQ(oil->collumn, 2);
    EXPECT_EQ(oil->row, 2);
    // Nothing stands beside it at its height: both sides are open.
    oil->fullness = 1.0f;
    for (int i = 0; i < 100; ++i) oil->Drain(0.01f);
    EXPECT_NEAR(oil->fullness, 0.2f, 1e-5f);
    // Once laid, another soaking lays no second pool.
    block->Bloody(DirectionEnum::Up, BloodColor::Oil, true);
    EXPECT_EQ(block->extras().oilPoolPlaced.get(), placed);
    EXPECT_EQ(engine_.FindObjectsOfType<DoodadBloodPool>().size(), 7u);
}

}  // namespace
