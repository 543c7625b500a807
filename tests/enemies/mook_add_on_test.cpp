// An add-on on a soldier's object hears of his hits, his death (once) and his
// gibbing; a soldier without one is hurt, dies and gibs as before.

#include <gtest/gtest.h>

#include "ai/polymorphic_ai.hpp"
#include "enemies/field/mook_damage_effect.hpp"
#include "enemies/mook.hpp"
#include "enemy_fixture.hpp"
#include "units/damage_object.hpp"

namespace {
using namespace enemy_test;

// Counts what the soldier reports. The overrides only record and do not call the base class;
// lastDamage starts at -1 so that "no hit heard" differs from a hit of 0.
class CountingAddOn : public MookDamageEffect {
    KAVOX_COMPONENT(CountingAddOn, MookDamageEffect)

  public:
    int hits = 0, deaths = 0, gibs = 0, lastDamage = -1;
    void TakeDamage(const DamageObject& d) override {
        ++hits;
        lastDamage = d.damage;
    }
    void Death(const DamageObject&) override { ++deaths; }
    void Gib() override { ++gibs; }
};
KAVOX_REGISTER(CountingAddOn) {}

using MookAddOns = EnemyTest;

TEST_F(MookAddOns, TheAddOnHearsTheHitsTheDeathOnceAndTheGibbing) {
    auto [m, brain] = Place<Mook, PolymorphicAI>(10, 1, 3);
    auto& addOn = m->gameObject().AddComponent<CountingAddOn>();
    Frames(1);
    m->Damage(1, DamageType::Bullet, 0, 0, 1, nullptr, m->x, m->y);
    // No frame is stepped between the hit and these checks, so the add-on has to be told within
    // the Damage call itself.
    EXPECT_EQ(addOn.hits, 1);
    EXPECT_EQ(addOn.lastDamage, 1);
    EXPECT_EQ(addOn.deaths, 0);
    // The first 5 kills him and the second lands on the corpse: hits goes 1, 2, 3 while deaths
    // stops at 1.
    m->Damage(5, DamageType::Bullet, 0, 0, 1, nullptr, m->x, m->y);
    m->Damage(5, DamageType::Bullet, 0, 0, 1, nullptr, m->x, m->y);
    EXPECT_EQ(addOn.hits, 3);
    EXPECT_EQ(addOn.deaths, 1) << "once, however often the corpse is hit";
    m->Gib(DamageType::Explosion, 0, 0);
    EXPECT_EQ(addOn.gibs, 1);
}

TEST_F(MookAddOns, ASoldierWithoutOneDiesAndGibsAsBefore) {
    auto [m, brain] = Place<Mook, PolymorphicAI>(10, 1, 3);
    Frames(1);
    m->Damage(5, DamageType::Bullet, 0, 0, 1, nullptr, m->x, m->y);
    EXPECT_LE(m->health, 0);
    EXPECT_TRUE(m->hasDied);
    // Nothing is checked after this; gibbing a corpse with no add-on just has to return normally.
    m->Gib(DamageType::Explosion, 0, 0);
}

}  // namespace
