// The nest, the shipped level of the heavy aliens, as the game loads it: its
// brutes and melters stand and hang with their brains and telepathy markers; a
// hero who comes near a brute is charged down; a melter that sees a hero rolls up and
// bursts.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/alien_brute_ai.hpp"
#include "ai/alien_melter_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "objects/level_object_kinds.hpp"
#include "units/unit_input_source.hpp"

namespace {

class NestLevel : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "20_the_nest.bytes"));
        engine_.StepFrames(30);
    }
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        Registry::RegisterDeterminsiticGameObject(go);
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        engine_.StepFrames(3);
        hero->SetInvulnerable(false);
        hero->health = 100;
        return *hero;
    }
    void OnlyEnemy(TestMarvadiAnim* keep) {
        for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            if (u != keep && u->playerNum() < 0) engine_.Destroy(u->gameObject());
        engine_.StepFrames(1);
    }
    template <class U>
    U* Leftmost() {
        U* found = nullptr;
        for (U* u : engine_.FindObjectsOfType<U>())
            if (!found || u->x < found->x) found = u;
        return found;
    }
};

TEST_F(NestLevel, ItsBrutesAndMeltersCarryTheirBrainsAndTelepathyMarkers) {
    int brutes = 0, melters = 0, hanging = 0;
    for (AlienBrute* b : engine_.FindObjectsOfType<AlienBrute>()) {
        ++brutes;
        EXPECT_EQ(b->playerNum(), -2);
        EXPECT_NE(b->GetComponent<AlienBruteAI>(), nullptr);
        auto* marker = b->GetComponent<AlienTelepathyTrigger>();
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->hasRegisteredTrigger);
    }
    for (AlienMelter* m : engine_.FindObjectsOfType<AlienMelter>()) {
        ++melters;
        EXPECT_NE(m->GetComponent<AlienMelterAI>(), nullptr);
        EXPECT_NE(m->GetComponent<AlienTelepathyTrigger>(), nullptr);
        hanging += m->wallAttachDirection == DirectionEnum::Up;
    }
    EXPECT_EQ(brutes, 3);
    EXPECT_EQ(melters, 5);
    EXPECT_EQ(hanging, 3) << "the cluster's melters hang from the ceiling";
}

TEST_F(NestLevel, ABruteChargesDownAHeroWhoComesNear) {
    AlienBrute* brute = Leftmost<AlienBrute>();
    ASSERT_NE(brute, nullptr);
    OnlyEnemy(brute);
    TestMarvadiAnim& hero = HeroAt(brute->x - 80.0f, brute->y);
    bool charged = false;
    for (int f = 0; f < 900 && hero.health > 0; ++f) {
        engine_.Step();
        charged |= brute->IsCharging();
    }
    EXPECT_TRUE(charged);
    EXPECT_LE(hero.health, 0) << "run down by the charge";
}

TEST_F(NestLevel, AMelterSeesAHeroRollsUpAndBursts) {
    AlienMelter* melter = nullptr;
    for (AlienMelter* m : engine_.FindObjectsOfType<AlienMelter>())
        if (m->wallAttachDirection == DirectionEnum::None && (!melter || m->x < melter->x))
            melter = m;
    ASSERT_NE(melter, nullptr);
    EXPECT_NE(melter->GetComponent<AlienMelterScream>(), nullptr) << "its death scream";
    OnlyEnemy(melter);
    engine::Ref<AlienMelter> ref(melter);
    TestMarvadiAnim& hero = HeroAt(melter->x - 70.0f, melter->y);
    bool rolled = false;
    for (int f = 0; f < 900 && ref && !ref->exploded; ++f) {
        engine_.Step();
        rolled |= ref && ref->usingSpecial4;
    }
    EXPECT_TRUE(rolled) << "it rolled up";
    EXPECT_TRUE(!ref || ref->exploded) << "it burst";
}

}  // namespace
