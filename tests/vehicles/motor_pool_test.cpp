// The motor pool, the shipped vehicle level, as the game loads it: its four
// tanks stand on the road with their brains and weapons, and a hero who comes
// up to the first is noticed, shot at and hurt.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "ai/tank_poly_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

// The seed is fixed before the load, so random draws made while the level is built repeat from run
// to run. Thirty frames then pass before a test looks at the tanks.
class MotorPool : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "16_motor_pool.bytes"));
        engine_.StepFrames(30);
    }
    // The hero's health is set to 100 only after the three frames and once he can be hurt. The
    // shooting test counts on exactly that figure, since it reads any other health as a hit.
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        engine_.StepFrames(3);
        hero->SetInvulnerable(false);
        hero->health = 100;
        return *hero;
    }
};

// Each cast adds 0 or 1 to its count, so 2 + 1 + 1 accounts for the four tanks. With no tank found
// the loop would check nothing, and the counts below would fail instead.
TEST_F(MotorPool, ItsTanksStandOnTheRoadWithBrainAndWeapon) {
    int cannons = 0, rockets = 0, launchers = 0;
    for (Tank* tank : engine_.FindObjectsOfType<Tank>()) {
        EXPECT_NEAR(tank->y, 40.0f, 1.0f) << "on the road's top";
        EXPECT_GT(tank->health, 0);
        EXPECT_NE(tank->GetComponent<TankPolyAI>(), nullptr);
        ASSERT_NE(tank->weapon, nullptr);
        cannons += dynamic_cast<TankCannon*>(tank->weapon.get()) != nullptr;
        rockets += dynamic_cast<TankrocketBattery*>(tank->weapon.get()) != nullptr;
        launchers += dynamic_cast<TankMookLauncher*>(tank->weapon.get()) != nullptr;
    }
    EXPECT_EQ(cannons, 2);
    EXPECT_EQ(rockets, 1);
    EXPECT_EQ(launchers, 1);
}

TEST_F(MotorPool, TheFirstTankNoticesAHeroFiresAndHurtsHim) {
    Tank* first = nullptr;
    // The smallest x wins, which is the leftmost tank; the hero is then placed 120 to its left.
    for (Tank* tank : engine_.FindObjectsOfType<Tank>())
        if (!first || tank->x < first->x) first = tank;
    ASSERT_NE(first, nullptr);
    // It alone is left to hurt the hero.
    for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (u->playerNum() < 0) engine_.Destroy(u->gameObject());
    engine_.StepFrames(1);
    TestMarvadiAnim& hero = HeroAt(first->x - 120.0f, 48.0f);
    bool alerted = false;
    // The loop ends on the first change of health or after 1200 frames. The alert is gathered
    // frame by frame, so one that has passed by the end still counts.
    for (int f = 0; f < 1200 && hero.health == 100; ++f) {
        engine_.Step();
        alerted |= first->enemyAI && first->enemyAI->IsAlerted();
    }
    EXPECT_TRUE(alerted);
    EXPECT_GT(first->weapon->shotsFired, 0);
    EXPECT_LT(hero.health, 100) << "hit by the tank";
}

}  // namespace
