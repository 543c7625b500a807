// The shipped jungle levels as the game loads them: each has dogs, the first
// two soldiers too, all with their brains, and in the first level a hero who walks up to
// a dog is noticed, leapt at and bitten.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "ai/big_guy_ai.hpp"
#include "ai/dog_ai.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "effects/gibs/gib.hpp"
#include "enemies/mook_big_guy_elite.hpp"
#include "enemies/mook_dog.hpp"
#include "enemies/mook_general.hpp"
#include "enemies/mook_grenadier.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

class JungleLevels : public level_test::LevelFixture {
  protected:
    void LoadShipped(const char* file) {
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / file));
    }
};

TEST_F(JungleLevels, TheJungleLevelsHaveDogsAndSoldiersWithTheirBrains) {
    struct Case {
        const char* file;
        int soldiers;  // at least (the way out has only its dog)
    } cases[] = {{"01_first_steps.bytes", 1}, {"02_bridge.bytes", 1}, {"06_the_way_out.bytes", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LoadShipped(c.file);
        int dogs = 0, soldiers = 0;
        for (MookDog* d : engine_.FindObjectsOfType<MookDog>()) {
            ++dogs;
            EXPECT_NE(d->GetComponent<DogAI>(), nullptr);
        }
        // A soldier's kind is drawn by the level's odds; the kinds still to
        // come (shields, big guys) have no brain yet.
        for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>()) {
            if (u->playerNum() >= 0 || dynamic_cast<MookDog*>(u) || dynamic_cast<MookGeneral*>(u))
                continue;
            ++soldiers;
            if (dynamic_cast<Mook*>(u)) {
                EXPECT_NE(u->GetComponent<PolymorphicAI>(), nullptr) << u->gameObject().name();
            }
        }
        EXPECT_GE(dogs, 1);
        EXPECT_GE(soldiers, c.soldiers);
    }
}

TEST_F(JungleLevels, ADogOfTheFirstLevelBitesTheHeroWhoComesNear) {
    LoadShipped("01_first_steps.bytes");
    engine_.StepFrames(30);  // the level's units stand on the ground
    // The first dog stands in column 14 by a wall on its left.
    MookDog* dog = nullptr;
    for (MookDog* d : engine_.FindObjectsOfType<MookDog>())
        if (!dog || d->x < dog->x) dog = d;
    ASSERT_NE(dog, nullptr);
    ASSERT_NEAR(dog->x, 16.0f * 14, 32.0f);  // it wanders about its post
    // A hero in the open cell on the dog's left, between it and the wall.
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {16.0f * 13, dog->y, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    engine_.StepFrames(3);
    hero->SetInvulnerable(false);
    hero->health = 100;
    for (int f = 0; f < 600 && hero->health == 100; ++f) engine_.Step();
    EXPECT_TRUE(dog->enemyAI && dog->enemyAI->IsAlerted());
    EXPECT_GT(dog->bitesLanded, 0);
    EXPECT_LT(hero->health, 100);
}

}  // namespace

namespace {

// The rope bridge's far side is held by an elite big guy, with his own brain.
TEST_F(JungleLevels, TheBridgeHasAnEliteBigGuyWithHisBrain) {
    LoadShipped("02_bridge.bytes");
    const auto elites = engine_.FindObjectsOfType<MookBigGuyElite>();
    ASSERT_EQ(elites.size(), 1u);
    EXPECT_NE(elites[0]->GetComponent<BigGuyEliteAI>(), nullptr);
    EXPECT_EQ(elites[0]->health, 30);
}

// A beheaded big guy throws his head; a mega dog torn apart throws flesh and
// bone, each piece a gib of its own.
TEST_F(JungleLevels, ABeheadedBigGuyAndATornMegaDogThrowTheirPieces) {
    LoadShipped("02_bridge.bytes");
    engine_.StepFrames(2);
    auto pieces = [&] { return engine_.FindObjectsOfType<Gib>().size(); };
    const std::size_t before = pieces();
    MookBigGuyElite* big = engine_.FindObjectsOfType<MookBigGuyElite>().at(0);
    big->HeadShot(big->health, DamageType::Bullet, 0.0f, 0.0f, -1, big->x, big->y + 20.0f, nullptr);
    ASSERT_TRUE(big->decapitated);
    EXPECT_EQ(pieces(), before + 2);  // the head and a scrap of neck
    MookDog* dog = engine_.FindObjectsOfType<MookDog>().at(0);
    dog->TransformIntoMegaDog();
    const std::size_t beforeDog = pieces();
    dog->Gib(DamageType::Explosion, 0.0f, 100.0f);
    EXPECT_EQ(pieces(), beforeDog + 6);
}

// The long valley's mesa has the jungle's grenadier, with his brain and both
// his grenades.
TEST_F(JungleLevels, TheValleysMesaHasAGrenadier) {
    LoadShipped("05_valley.bytes");
    const auto grenadiers = engine_.FindObjectsOfType<MookGrenadier>();
    ASSERT_EQ(grenadiers.size(), 1u);
    EXPECT_NE(grenadiers[0]->GetComponent<PolymorphicAI>(), nullptr);
    EXPECT_TRUE(grenadiers[0]->longFuseGrenade);
    EXPECT_TRUE(grenadiers[0]->specialGrenade);
}

// The rift is a hell level: its big guys are the demon with the flame wall and
// the armoured demon, each with the big guy's brain.
TEST_F(JungleLevels, TheRiftHasTheDemonBigGuysWithTheirFlameWalls) {
    LoadShipped("07_the_rift.bytes");
    int demons = 0, armoured = 0;
    for (MookHellBigGuy* m : engine_.FindObjectsOfType<MookHellBigGuy>()) {
        (dynamic_cast<MookHellArmouredBigGuy*>(m) ? armoured : demons) += 1;
        EXPECT_NE(m->GetComponent<BigGuyAI>(), nullptr);
        ASSERT_NE(m->flameWavePrefab, nullptr);
        EXPECT_NE(m->flameWavePrefab->GetComponent<FlameWallExplosion>(), nullptr);
    }
    EXPECT_EQ(demons, 1);
    EXPECT_EQ(armoured, 1);
}

}  // namespace
