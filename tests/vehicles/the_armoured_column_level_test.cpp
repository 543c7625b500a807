// The armoured column, the shipped level, as the game loads it: a carrier
// with three bikes parked inside, then four big tanks, one with each of the
// ordinary turrets. A hero before the carrier makes it let its bikes go, which
// ride at him; a hero before a big tank is seen, fired at and hurt.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../map/shipped_level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "vehicles/big_tank.hpp"
#include "vehicles/mook_motor_bike.hpp"
#include "vehicles/mook_truck.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

// Each test gets a freshly loaded level from SetUp, finds its vehicles by type through the engine,
// puts a hero to their left and steps the game with Follow until a condition holds or the frame
// budget runs out. The checks then read counters the vehicles keep, such as bikes released and
// shots fired. Tanks are told apart by the class of their weapon, not by position or name.
class TheArmouredColumnLevel : public level_test::ShippedLevelFixture {
  protected:
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        LoadShipped("34_the_armoured_column.bytes", 5734);
    }
    // Returns the first tank whose weapon satisfies the test, or null when none does, so callers
    // check the result before using it.
    TankBig* BigTankWith(const std::function<bool(TankWeapon*)>& kind) {
        for (TankBig* t : engine_.FindObjectsOfType<TankBig>())
            if (kind(t->weapon.get())) return t;
        return nullptr;
    }
};

// As a plain function, each instance fits both the std::function parameter above and the function
// pointers in the table of guns below. A null weapon gives false, since dynamic_cast of null is
// null.
template <class W>
bool Is(TankWeapon* w) {
    return dynamic_cast<W*>(w) != nullptr;
}

TEST_F(TheArmouredColumnLevel, TheCarrierHoldsThreeBikesAndABigTankStandsWithEachTurret) {
    const auto carriers = engine_.FindObjectsOfType<MookAPC>();
    ASSERT_EQ(carriers.size(), 1u);
    EXPECT_EQ(carriers[0]->motorBikes.size(), 3u) << "parked at its start";
    EXPECT_EQ(engine_.FindObjectsOfType<MookMotorBike>().size(), 3u);
    EXPECT_EQ(engine_.FindObjectsOfType<TankBig>().size(), 4u);
    EXPECT_NE(BigTankWith(Is<TankCannon>), nullptr);
    EXPECT_NE(BigTankWith(Is<TankrocketBattery>), nullptr);
    EXPECT_NE(BigTankWith(Is<TankMookLauncher>), nullptr);
    EXPECT_NE(BigTankWith(Is<TankChaingun>), nullptr);
}

TEST_F(TheArmouredColumnLevel, AHeroBeforeTheCarrierMakesItLetItsBikesGoAndTheyRideAtHim) {
    MookAPC* carrier = engine_.FindObjectsOfType<MookAPC>().front();
    const int health = carrier->health;
    TestMarvadiAnim& hero = HeroAt(carrier->x - 120.0f, 80.0f);
    Follow(hero, 60 * 8, [&] { return carrier->bikesReleased >= 1; });
    ASSERT_GE(carrier->bikesReleased, 1) << "its brain saw the hero and fired";
    MookMotorBike* bike = nullptr;
    // Only a bike that is enabled counts as let go; if several are, the last one found is kept.
    for (MookMotorBike* b : engine_.FindObjectsOfType<MookMotorBike>())
        if (b->enabled()) bike = b;
    ASSERT_NE(bike, nullptr);
    const float x0 = bike->x;
    // The condition is never true, so it can't end the wait early. The hero stands to the left, so
    // riding at him means x falls.
    Follow(hero, 30, [] { return false; });
    EXPECT_LT(bike->x, x0 - 20.0f) << "the bike rides at the hero";
    // Stopping at the first soldier is what proves the order: the count of bikes must already be 3
    // by then.
    Follow(hero, 60 * 8, [&] { return carrier->mookSpawnCount > 0; });
    EXPECT_EQ(carrier->health, health) << "its bikes ride out through it unhurt";
    EXPECT_EQ(carrier->bikesReleased, 3) << "every bike before the first soldier";
    EXPECT_GT(carrier->mookSpawnCount, 0);
}

TEST_F(TheArmouredColumnLevel, EachBigGunSeesAHeroBeforeItFiresAndHurtsHim) {
    const struct {
        const char* kind;
        bool (*is)(TankWeapon*);
    } cases[] = {{"cannon", Is<TankCannon>},
                 {"rocket battery", Is<TankrocketBattery>},
                 {"chaingun", Is<TankChaingun>}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TankBig* tank = BigTankWith(c.is);
        ASSERT_NE(tank, nullptr);
        TestMarvadiAnim& hero = HeroAt(tank->x - 150.0f, 80.0f);
        // All three guns share one loaded level and this flag, so a hit by the cannon would
        // otherwise pass for one by the rocket battery.
        hurt_ = false;
        Follow(hero, 60 * 20, [&] { return tank->weapon->shotsFired >= 2; });
        EXPECT_TRUE(tank->enemyAI->IsAlerted());
        EXPECT_GE(tank->weapon->shotsFired, 2) << "it fires at the hero";
        Follow(hero, 60 * 20, [&] { return hurt_; });
        EXPECT_TRUE(hurt_) << "the hero is hurt";
        // Takes this hero out of play before the next gun gets its own.
        hero.gameObject().SetActive(false);
    }
}

TEST_F(TheArmouredColumnLevel, TheBigLauncherSeesAHeroBeforeItAndThrowsItsSoldiersAtHim) {
    TankBig* tank = BigTankWith(Is<TankMookLauncher>);
    ASSERT_NE(tank, nullptr);
    // Soldiers already in the level are remembered, so that only new ones are counted below.
    std::set<Mook*> before;
    for (Mook* m : engine_.FindObjectsOfType<Mook>()) before.insert(m);
    TestMarvadiAnim& hero = HeroAt(tank->x - 150.0f, 80.0f);
    Follow(hero, 60 * 20, [&] { return tank->weapon->shotsFired >= 3; });
    EXPECT_TRUE(tank->enemyAI->IsAlerted());
    EXPECT_GE(tank->weapon->shotsFired, 3) << "a wave of three";
    Follow(hero, 90, [] { return false; });
    int near = 0;
    // Near means under 120 to either side. With the hero still 150 left of the tank, a soldier
    // dropped at the tank's own x would not count.
    for (Mook* m : engine_.FindObjectsOfType<Mook>())
        if (!before.count(m) && std::abs(m->x - hero.x) < 120.0f) ++near;
    EXPECT_GE(near, 3) << "thrown to land by the hero";
}

}  // namespace
