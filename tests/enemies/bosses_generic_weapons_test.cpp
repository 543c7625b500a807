// The plain boss guns: the gun and the acid spitter shoot only at a living
// player on the side they face (a fire direction of 0 faces right), and the
// spitter's lob grows with how far across and how high up the player stands,
// never below half strength.

#include <gtest/gtest.h>

#include "bosses/generic_assaults.hpp"
#include "enemy_fixture.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/slime_shots.hpp"

namespace {

using namespace enemy_test;

TEST(GenericAcidSpitterRules, TheLobGrowsWithDistanceAndHeightAndNeverFallsBelowHalf) {
    struct Case {
        float speedM, dx, dy, m;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, 0.5f},       // close: the floor of half strength
        {1.0f, 180.0f, 0.0f, 1.2f},     // 180 / 180 + 0.2
        {1.0f, -180.0f, 300.0f, 2.2f},  // either side alike; 300 up adds 1
        {1.0f, 36.0f, -150.0f, 0.5f},   // below it: 0.2 + 0.2 - 0.5, raised to 0.5
        {2.0f, 360.0f, 0.0f, 4.4f},     // the spitter's own factor on top
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GenericAcidSpitter::LobStrength(c.speedM, c.dx, c.dy), c.m, 1e-5f)
            << c.dx << "," << c.dy;
}

class GenericWeapons : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        projectile_templates::Register(engine_);
        engine::GameObject::Create("Projectile Controller").AddComponent<ProjectileController>();
    }
    template <class W>
    W& Weapon(int c, float dirX, float dirY) {
        auto& go = engine_.CreateObject("weapon");
        go.transform().SetPosition({16.0f * static_cast<float>(c), kFloor + 16.0f, 0.0f});
        auto& w = go.AddComponent<W>();
        w.projectile = slime_shots::kSpitBall;
        w.fireDirection = {dirX, dirY, 0.0f};
        return w;
    }
    std::vector<SpitBall*> Spits() { return engine_.FindObjectsOfType<SpitBall>(); }
};

TEST_F(GenericWeapons, NoPlayerOrOneBehindIsNotShotAtAndADirectionOfNoughtFacesRight) {
    auto& gun = Weapon<GenericWeapon>(10, 0.0f, 50.0f);
    auto& spitter = Weapon<GenericAcidSpitter>(10, -1.0f, 200.0f);
    // The callers pass -1: nobody's position lies at -1000.
    EXPECT_FALSE(gun.FireWeapon(-1));
    EXPECT_FALSE(spitter.FireWeapon(-1));
    Character hero = Hero(20);
    engine_.StepFrames(1);
    EXPECT_FALSE(spitter.FireWeapon(0)) << "it faces left; the hero is to its right";
    EXPECT_TRUE(Spits().empty());
    ASSERT_TRUE(gun.FireWeapon(0)) << "a fire direction of 0 faces right";
    ASSERT_EQ(Spits().size(), 1u);
    EXPECT_FLOAT_EQ(Spits()[0]->xI, 0.0f);
    EXPECT_FLOAT_EQ(Spits()[0]->yI, 50.0f);
}

TEST_F(GenericWeapons, TheSpitterLobsAtTheHeroWithTheStrengthOfHisDistance) {
    auto& spitter = Weapon<GenericAcidSpitter>(10, 1.0f, 200.0f);
    Character hero = Hero(25);
    engine_.StepFrames(1);
    const float dx = hero.unit->x - 160.0f, dy = hero.unit->y - (kFloor + 16.0f);
    const float m = std::max(dy / 300.0f + std::abs(dx) / 180.0f + 0.2f, 0.5f);
    ASSERT_TRUE(spitter.FireWeapon(0));
    ASSERT_EQ(Spits().size(), 1u);
    const SpitBall* spit = Spits()[0];
    EXPECT_GE(spit->xI, m * 150.0f * 0.85f - 1e-3f);
    EXPECT_LE(spit->xI, m * 150.0f * 1.15f + 1e-3f);
    EXPECT_NEAR(spit->yI, 200.0f * m, 1e-3f);
}

}  // namespace
