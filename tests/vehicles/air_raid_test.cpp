// The air raid, the shipped helicopter level, as the game loads it: its two
// troop helicopters hang over the town with their brains, rotors and doors; a
// hero in the street by the first is seen, soldiers drop from its door and
// bombs from its rack, and shot down it crashes into the street.

#include <gtest/gtest.h>

#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/mookopter_poly_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "feedback/camera_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/kopter_dropper.hpp"
#include "vehicles/mookopter.hpp"

namespace {

class AirRaid : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "18_air_raid.bytes"));
        engine_.StepFrames(30);
    }
    // A hero made by hand, seated in player 0's slot as a spawned hero is: the
    // brains ask the player slots where the heroes are.
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        engine_.StepFrames(3);
        hero->SetInvulnerable(false);
        hero->health = 100;
        return *hero;
    }
    int Soldiers() {
        int n = 0;
        for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            n += u->playerNum() < 0 && u->health > 0;
        return n;
    }
};

TEST_F(AirRaid, ItsHelicoptersHangOverTheTownWithBrainRotorsAndDoor) {
    const auto kopters = engine_.FindObjectsOfType<Mookopter>();
    ASSERT_EQ(kopters.size(), 2u);
    for (Mookopter* k : kopters) {
        EXPECT_GT(k->y, 120.0f) << "high over the houses";
        EXPECT_GT(k->health, 0);
        EXPECT_NE(k->GetComponent<MookopterPolyAI>(), nullptr);
        EXPECT_NE(dynamic_cast<KopterMookDropper*>(k->weapon.get()), nullptr);
        ASSERT_TRUE(k->rotorMain);
        EXPECT_TRUE(k->rotorMain->activeInHierarchy());
    }
}

TEST_F(AirRaid, TheFirstSeesAHeroDropsSoldiersAndBombsAndCrashesShotDown) {
    Mookopter* first = nullptr;
    for (Mookopter* k : engine_.FindObjectsOfType<Mookopter>())
        if (!first || k->x < first->x) first = k;
    ASSERT_NE(first, nullptr);
    TestMarvadiAnim& hero = HeroAt(first->x + 56.0f, 48.0f);  // in the street
    auto* brain = first->GetComponent<MookopterPolyAI>();
    const int soldiers = Soldiers();
    int bombs = 0;
    for (int f = 0; f < 60 * 30 && (first->weapon->shotsFired < 3 || bombs == 0); ++f) {
        CameraFeedback::Get().SetFollowPos({hero.x, hero.y + 64.0f, 0.0f});
        engine_.Step();
        bombs = first->bombsDropped;
        hero.health = 100;  // he lives to watch
    }
    EXPECT_TRUE(brain->IsAlerted()) << "it saw the hero below it";
    EXPECT_GE(first->weapon->shotsFired, 3) << "a wave from its door";
    EXPECT_GT(Soldiers(), soldiers) << "the soldiers are in the street";
    EXPECT_GT(bombs, 0) << "bombs on its passes";
    // The hero's gun brings it down, a bullet at a time.
    for (int f = 0; f < 600 && !first->isDead; ++f) {
        first->Damage(3, DamageType::Bullet, 0.0f, 0.0f, 0, &hero, first->x, first->y);
        engine_.StepFrames(6);
    }
    ASSERT_TRUE(first->isDead);
    for (int f = 0; f < 600 && !first->crashed; ++f) engine_.Step();
    EXPECT_TRUE(first->crashed) << "the wreck reached the ground";
    EXPECT_LT(first->y, 120.0f);
}

}  // namespace
