// What the world's objects raise reaches the level's effects through the
// simulation's effect feedback: a pickup put away vanishes in a puff and its
// ring, money in a sparkle, where it lay.

#include <gtest/gtest.h>

#include "effects/puffs/puff.hpp"
#include "effects_fixture.hpp"
#include "objects/pickupable.hpp"

namespace {

class PickupFeedback : public effects_test::EffectsFixture {
  protected:
    Pickupable& Put(PickupType type, float x, float y) {
        auto& go = engine_.CreateObject("pickup");
        go.transform().SetPosition({x, y, 0.0f});
        auto& pickup = go.AddComponent<Pickupable>();
        pickup.pickupType = type;
        return pickup;
    }
};

TEST_F(PickupFeedback, APickupPutAwayVanishesInAPuffAndMoneyInASparkleWhereItLay) {
    MakeLevel();
    struct Case {
        PickupType type;
        int sparkles, puffs, rings;
    } cases[] = {{PickupType::Dollars, 1, 0, 0}, {PickupType::Ammo, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const int sparkles = Alive(fx_->sparkleDisappearPrefab);
        const int puffs = Alive(fx_->puffDisappearPrefab);
        const int rings = Alive(fx_->puffDisappearRingPrefab);
        Pickupable& pickup = Put(c.type, 120.0f, 64.0f);
        Frames(1);
        const float x = pickup.x, y = pickup.y;  // where it lies as it goes
        pickup.Death();
        EXPECT_FALSE(pickup.gameObject().activeSelf());
        EXPECT_EQ(Alive(fx_->sparkleDisappearPrefab) - sparkles, c.sparkles);
        EXPECT_EQ(Alive(fx_->puffDisappearPrefab) - puffs, c.puffs);
        EXPECT_EQ(Alive(fx_->puffDisappearRingPrefab) - rings, c.rings);
        // Shown where the pickup lay, two units up.
        const auto shown =
            c.sparkles ? AliveOf(fx_->sparkleDisappearPrefab) : AliveOf(fx_->puffDisappearPrefab);
        ASSERT_FALSE(shown.empty());
        const engine::Vector3 at = shown.back()->transform().position();
        EXPECT_FLOAT_EQ(at.x, x);
        EXPECT_FLOAT_EQ(at.y, y + 2.0f);
    }
}

}  // namespace
