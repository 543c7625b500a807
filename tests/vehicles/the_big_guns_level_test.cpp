// The big guns, the shipped level, as the game loads it: a drill carrier
// buried under the road and a giant tank under its leaves further on. A hero
// coming into view of the carrier's column makes it drill up and throw out its
// soldiers; a hero walking up to the tank alerts it: the leaves fall, the
// captain taunts from the hatch, and its gun fires shells and minigun bursts
// at the hero while the tank drives.

#include <gtest/gtest.h>

#include "../map/shipped_level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "vehicles/big_tank.hpp"
#include "vehicles/camophlage_holder.hpp"
#include "vehicles/drill_carrier.hpp"
#include "vehicles/massive_gun.hpp"

namespace {

class TheBigGunsLevel : public level_test::ShippedLevelFixture {
  protected:
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        LoadShipped("26_the_big_guns.bytes", 2026);
    }
};

TEST_F(TheBigGunsLevel, TheCarrierLiesBuriedAndTheGiantTankWaitsUnderItsLeaves) {
    const auto carriers = engine_.FindObjectsOfType<DrillCarrier>();
    ASSERT_EQ(carriers.size(), 1u);
    EXPECT_FALSE(carriers[0]->activated) << "out of the camera's view at the start";
    EXPECT_LT(carriers[0]->y, 0.0f) << "at the level's foot";
    EXPECT_FLOAT_EQ(carriers[0]->targetY, 60.0f) << "12 under the road";
    const auto tanks = engine_.FindObjectsOfType<TankBig>();
    ASSERT_EQ(tanks.size(), 1u);
    auto* gun = dynamic_cast<TankMassiveGun*>(tanks[0]->weapon.get());
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->camophlageHolder, nullptr);
    EXPECT_TRUE(gun->camophlageHolder->gameObject().activeSelf());
    EXPECT_EQ(gun->camophlageHolder->leavesDropped, 0);
}

TEST_F(TheBigGunsLevel, AHeroInViewOfTheCarrierMakesItDrillUpAndThrowItsSoldiers) {
    DrillCarrier* carrier = engine_.FindObjectsOfType<DrillCarrier>().front();
    TestMarvadiAnim& hero = HeroAt(carrier->x - 100.0f, 72.0f);
    Follow(hero, 60 * 4, [&] { return carrier->activated; });
    ASSERT_TRUE(carrier->activated) << "the camera saw its column";
    Follow(hero, 60 * 12, [&] { return carrier->mookSpawnCount >= 8; });
    EXPECT_FLOAT_EQ(carrier->y, carrier->targetY);
    EXPECT_EQ(carrier->mookSpawnCount, 8) << "its eight soldiers thrown at the hero";
}

TEST_F(TheBigGunsLevel, AHeroBeforeTheGiantTankSeesItsCutInAndIsShelledAndShot) {
    TankBig* tank = engine_.FindObjectsOfType<TankBig>().front();
    auto* gun = dynamic_cast<TankMassiveGun*>(tank->weapon.get());
    const float x0 = tank->x;
    TestMarvadiAnim& hero = HeroAt(tank->x - 180.0f, 72.0f);
    Follow(hero, 60 * 6, [&] { return gun->hasShownCaptain; });
    EXPECT_TRUE(tank->enemyAI->IsAlerted());
    EXPECT_TRUE(gun->hasShownCaptain) << "the captain in the hatch";
    bool drove = false;
    Follow(hero, 60 * 40, [&] {
        drove = drove || std::abs(tank->x - x0) > 4.0f;
        return drove && gun->minigunShotsFired > 0 && gun->shellsFired > 0;
    });
    EXPECT_EQ(gun->camophlageHolder->leavesDropped,
              static_cast<int>(gun->camophlageHolder->sprites.size()))
        << "the leaves fell";
    EXPECT_GT(gun->shellsFired, 0) << "shells at the hero";
    EXPECT_GT(gun->minigunShotsFired, 0) << "minigun bursts at the hero";
    EXPECT_TRUE(drove) << "the tank drove";
}

}  // namespace
