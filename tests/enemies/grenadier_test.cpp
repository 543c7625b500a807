// The grenadier's lob: its strength from the tracked player's distance (with
// its clamps and random share), and one grenade per press of fire, thrown at
// the fifth frame of the throw while he stands still.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/mook_grenadier.hpp"
#include "heroes/hero_templates.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace units_test;

TEST(GrenadierToss, StrengthFollowsTheDistanceWithinItsClamps) {
    struct Case {
        bool tracked;
        float xRange, yRange, random, speed;
    } cases[] = {
        {false, 500.0f, 0.0f, 0.9f, 130.0f},   // no player: the default lob
        {true, 100.0f, 0.0f, 0.0f, 114.92f},   // s = 1.04, f = 0.884
        {true, 100.0f, 0.0f, 1.0f, 153.92f},   // plus the random share 0.3
        {true, 0.0f, 0.0f, 0.0f, 61.88f},      // s = 0.56 (above the floor of 0.5)
        {true, 0.0f, -200.0f, 0.0f, 55.25f},   // s clamped up to 0.5
        {true, 1000.0f, 0.0f, 0.0f, 165.75f},  // s clamped down to 1.5
    };
    MookGrenadier g;
    for (const Case& c : cases) {
        const engine::Vector2 v = g.TossSpeed(c.tracked, c.xRange, c.yRange, c.random);
        EXPECT_NEAR(v.x, c.speed, 0.01f) << c.xRange << " " << c.random;
        EXPECT_NEAR(v.y, c.speed, 0.01f);
    }
}

class GrenadierThrow : public CharacterTest {};

TEST_F(GrenadierThrow, OnePressThrowsOneGrenadeAtTheFifthFrame) {
    FlatLevel(30, 8);
    hero_templates::Register(engine_);
    engine_.CreateObject("Projectile Controller").AddComponent<ProjectileController>();
    auto& go = engine_.CreateObject("grenadier");
    auto& g = go.AddComponent<MookGrenadier>();
    g.SetXY(160.0f, kFloor);
    g.SetPosition();
    g.longFuseGrenade = &engine_.Template(projectile_templates::kGrenade);
    auto& brain = go.AddComponent<PolymorphicAI>();
    Frames(10);
    brain.mentalState = MentalState::Alerted;
    brain.ClearActionQueue(false);
    brain.AddAction(EnemyActionType::Fire, 0.5f);  // fire held for half a second
    brain.AddAction(EnemyActionType::Wait, 5.0f);
    Frames(1);
    EXPECT_TRUE(g.usingGrenade);
    const float x0 = g.x;
    Frames(30);
    EXPECT_EQ(g.throws, 1);
    EXPECT_FALSE(g.usingGrenade);
    EXPECT_FLOAT_EQ(g.x, x0);
    EXPECT_EQ(engine_.FindObjectsOfType<Grenade>().size(), 1u);
}

// His body drops its grenade once when hit after death, and again when it
// bursts only a second later or 16 away; a knife takes all his health.
TEST_F(GrenadierThrow, HisBodyDropsAGrenadeWhenHitAfterDeathAndAgainOnlyLaterWhenItBursts) {
    FlatLevel(30, 8);
    hero_templates::Register(engine_);
    engine_.CreateObject("Projectile Controller").AddComponent<ProjectileController>();
    auto& go = engine_.CreateObject("grenadier");
    engine::Ref<MookGrenadier> g(&go.AddComponent<MookGrenadier>());
    g->health = g->maxHealth = 5;
    g->SetXY(160.0f, kFloor);
    g->SetPosition();
    g->specialGrenade = &engine_.Template(projectile_templates::kGrenade);
    go.AddComponent<PolymorphicAI>();
    Frames(2);
    auto grenades = [&] { return engine_.FindObjectsOfType<Grenade>().size(); };
    g->Damage(1, DamageType::Knifed, 0.0f, 0.0f, 1, nullptr, g->x, g->y);
    EXPECT_LE(g->health, 0);    // the knife took all five
    EXPECT_EQ(grenades(), 0u);  // the killing hit drops nothing
    g->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, g->x, g->y);
    EXPECT_EQ(grenades(), 1u);  // the corpse hit drops one
    g->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, g->x, g->y);
    EXPECT_EQ(grenades(), 1u);  // once
    EXPECT_EQ(g->deathGrenadeDropCount, 1);
    g->CreateGibEffects(DamageType::Explosion, 0.0f, 0.0f);
    EXPECT_EQ(g->deathGrenadeDropCount, 1);  // bursting at once, where it dropped
    g->deathGrenadeDropTime -= 1.5f;
    g->CreateGibEffects(DamageType::Explosion, 0.0f, 0.0f);
    EXPECT_EQ(g->deathGrenadeDropCount, 2);  // more than a second later
}

}  // namespace
