// A money crate pays out as it is shot: it keeps all its dollars at full health
// and half at none, by the share of health left (not a whole-number ratio), and
// spills the rest when it breaks; a hit of no damage spills nothing.

#include <gtest/gtest.h>

#include <vector>

#include "../units/character_fixture.hpp"
#include "objects/crate_payout.hpp"
#include "terrain/crate_block.hpp"

namespace {
using namespace units_test;

class CratePayout : public CharacterTest {
  protected:
    CrateReactionToBeingShot& Crate(int health) {
        FlatLevel(10, 6);
        auto& go = engine_.CreateObject("money crate");
        go.transform().SetPosition(Map::GetCenterPosition(4, 1));
        auto& crate = go.AddComponent<CrateBlock>();
        crate.collumn = 4;
        crate.row = 1;
        crate.health = health;
        auto& payout = go.AddComponent<CrateReactionToBeingShot>();
        Frames(1);
        return payout;
    }
    static DamageObject Shot(int damage) {
        return DamageObject(damage, DamageType::Bullet, 10, 0, 64, 16, nullptr);
    }
};

TEST_F(CratePayout, TenDollarsShotTwoAtATimeKeepNineEightSevenSixThenSpillSix) {
    CrateReactionToBeingShot& payout = Crate(10);
    ASSERT_EQ(payout.initialCrateHealth, 10);
    std::vector<int> kept;
    // The crate hears each hit before its health drops by it.
    for (int health : {10, 8, 6, 4, 2}) {
        payout.crate->health = health;
        payout.React(Shot(2));
        kept.push_back(payout.dollarsLeft);
    }
    EXPECT_EQ(kept, (std::vector<int>{10, 9, 8, 7, 6}));
    EXPECT_TRUE(payout.wobblingTime > 0.0f);
    payout.Death();
    EXPECT_EQ(payout.dollarsLeft, 0);
}

TEST_F(CratePayout, AHitOfNoDamageOrOnABrokenCrateSpillsNothing) {
    CrateReactionToBeingShot& payout = Crate(10);
    payout.crate->health = 4;
    payout.React(Shot(0));
    EXPECT_EQ(payout.dollarsLeft, 10);
    payout.crate->health = 0;
    payout.React(Shot(3));
    EXPECT_EQ(payout.dollarsLeft, 10);
}

}  // namespace
