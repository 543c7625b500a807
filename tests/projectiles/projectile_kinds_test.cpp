// Every shot the heroes and enemies fire by name comes out of its template as
// its own class with its own damage, life and size; the networked ones are in
// the spawnable list and the gun's shell is not; two registrations of one name
// are refused.

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "../map/level_fixture.hpp"
#include "net/instantiation_controller.hpp"
#include "projectiles/bullets/rifle_bullets.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/grenades/hologram_grenade.hpp"
#include "projectiles/grenades/rolling_bomb.hpp"
#include "projectiles/grenades/satchel_pack.hpp"
#include "projectiles/grenades/sticky_grenade.hpp"
#include "projectiles/grenades/sticky_primary_grenade.hpp"
#include "projectiles/grenades/turkey_satchel.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "projectiles/shrapnel.hpp"

namespace {

using level_test::LevelFixture;

struct Shot {
    const char* templateName;
    const std::type_info& shot;
    int damage;
    float life;
    float size;
};

// The hero's rifle kills a soldier with one bullet; the soldier's needs a few.
const Shot kShots[] = {
    {"Bullet", typeid(Projectile), 3, 0.55f, 8.0f},
    {"Bullet Fast", typeid(Projectile), 3, 0.3f, 8.0f},
    {"Bullet Mook", typeid(BulletMook), 1, 0.8f, 6.0f},
    {"Bullet Barage", typeid(Projectile), 5, 1.2f, 8.0f},
    {"Rocket", typeid(Rocket), 5, 2.0f, 8.0f},
    {"Rocket Seeking", typeid(RocketSeeking), 5, 2.0f, 8.0f},
    // The satchel charges: the satchel pack, the turkey, the rolling bomb and the sticky charge.
    {"Satchel Pack", typeid(SachelPack), 10, 3.0f, 6.0f},
    {"Satchel Turkey", typeid(SachelPackTurkey), 12, 4.0f, 7.0f},
    {"Rolling Bomb", typeid(RuskarBomb), 8, 2.5f, 6.0f},
    {"Grenade Sticky Primary", typeid(GrenadeStickyPrimary), 5, 2.0f, 5.0f},
};

TEST_F(LevelFixture, EveryShotComesOutOfItsTemplateAsItsClass) {
    Load(level_test::Draw(std::vector<std::string>(4, std::string(8, '.'))));
    projectile_templates::Register(engine_);
    for (const Shot& s : kShots) {
        SCOPED_TRACE(s.templateName);
        engine::GameObject& go = engine_.Template(s.templateName);
        auto* shot = go.GetComponent<Projectile>();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(typeid(*shot), s.shot);
        EXPECT_EQ(shot->damage, s.damage);
        EXPECT_FLOAT_EQ(shot->life, s.life);
        EXPECT_FLOAT_EQ(shot->projectileSize, s.size);
        EXPECT_GE(InstantiationController::GetPrefabIndex(go), 0) << "made on every peer";
    }
    engine::GameObject& grenade = engine_.Template("Grenade");
    ASSERT_NE(grenade.GetComponent<Grenade>(), nullptr);
    EXPECT_EQ(grenade.GetComponent<Grenade>()->trailType, TrailType::ColorTrail);
    EXPECT_GE(InstantiationController::GetPrefabIndex(grenade), 0);
    // The grenades that stick and the hologram are made on every peer; the grid
    // blasts of the turkey and the rolling bomb by each peer itself.
    for (const char* name : {"Grenade Sticky", "Grenade Alien Pheromones", "Grenade Hologram"}) {
        engine::GameObject& g = engine_.Template(name);
        EXPECT_NE(g.GetComponent<Grenade>(), nullptr) << name;
        EXPECT_GE(InstantiationController::GetPrefabIndex(g), 0) << name;
    }
    EXPECT_NE(engine_.Template("Grenade Sticky").GetComponent<GrenadeSticky>(), nullptr);
    EXPECT_NE(engine_.Template("Grenade Alien Pheromones").GetComponent<GrenaderAlienPheromones>(),
              nullptr);
    EXPECT_NE(engine_.Template("Grenade Hologram").GetComponent<GrenadeHologram>(), nullptr);
    for (const char* name : {"Turkey Flame Wave", "Rolling Bomb Blast"})
        EXPECT_EQ(InstantiationController::GetPrefabIndex(engine_.Template(name)), -1) << name;
    // The shell a gun throws out is seen only: each peer makes its own.
    engine::GameObject& shell = engine_.Template("Bullet Shell");
    ASSERT_NE(shell.GetComponent<Shrapnel>(), nullptr);
    EXPECT_EQ(InstantiationController::GetPrefabIndex(shell), -1);
}

void Nothing(engine::Engine&, const char*) {}

TEST(ProjectileRegistry, TakesTheKindsInTheOrderOfTheirNamesAndRefusesTwoOfOneName) {
    using projectile_registry::Spawn;
    const auto sorted = projectile_registry::Sorted(
        {{"Rocket", Spawn::Networked, Nothing}, {"Bullet", Spawn::Networked, Nothing}});
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_STREQ(sorted[0].name, "Bullet");
    EXPECT_STREQ(sorted[1].name, "Rocket");
    EXPECT_THROW(projectile_registry::Sorted(
                     {{"Grenade", Spawn::Networked, Nothing}, {"Grenade", Spawn::Local, Nothing}}),
                 std::logic_error);
    EXPECT_NO_THROW(projectile_registry::All());
}

}  // namespace
