// The nest, the shipped level of the heavy aliens, as the game loads it: its
// brutes and melters stand and hang with their brains and telepathy markers; a
// hero who comes near a brute is charged down; a melter that sees a hero rolls up and
// bursts; a dead brute lying across the end of a ledge crushes it till it falls.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/alien_brute_ai.hpp"
#include "ai/alien_melter_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "heroes/hero_templates.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/block.hpp"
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

// A dead brute lying across the end of a ledge keeps crushing the blocks
// under it (10 a frame at 11 either side of it) until it falls; one lying
// wholly on a ledge crushes nothing. Two ledges of earth stand on the floor,
// columns 8 to 12 and 22 to 26, three rows high (their tops at 56); the first
// ledge's right end is at 200. A brute lies dead on each.
class BruteCorpse : public level_test::LevelFixture {};

TEST_F(BruteCorpse, OverAGapItKeepsCrushingTillItFalls) {
    RunSeeds::Fix(2026);
    const std::string ledges = "........#####.........#####.............";
    auto record =
        level_test::Draw({std::string(40, '.'), std::string(40, '.'), std::string(40, '.'),
                          std::string(40, '.'), ledges, ledges, ledges, std::string(40, '#')});
    for (int c : {12, 24})
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(c, 4), DoodadType::Alien, 2));
    Load(record);
    engine_.StepFrames(3);
    const struct {
        const char* row;
        float x;    // its feet reach 6 either side
        int under;  // the ledge's column under it
        bool crushes;
    } rows[] = {
        {"across the ledge's end", 198.0f, 12, true},
        {"wholly on the ledge", 384.0f, 24, false},
    };
    std::vector<engine::Ref<AlienBrute>> corpses;
    std::vector<engine::Ref<Block>> under;
    std::vector<int> health;
    for (const auto& r : rows) {
        AlienBrute* brute = nullptr;
        for (AlienBrute* b : engine_.FindObjectsOfType<AlienBrute>())
            if (std::abs(b->x - 16.0f * r.under) < 24.0f) brute = b;
        ASSERT_NE(brute, nullptr) << r.row;
        brute->SetXY(r.x, 56.0f);
        brute->SetPosition();
        corpses.emplace_back(brute);
        under.push_back((*Map::State().blocks)(r.under, 3));
        ASSERT_TRUE(under.back());
        health.push_back(under.back()->health);
    }
    engine_.StepFrames(2);
    for (auto& b : corpses) {
        ASSERT_TRUE(b->IsOnGround());
        b->Damage(b->health, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, b->x, b->y + 8.0f);
    }
    bool fell[2] = {false, false};
    for (int f = 0; f < 120; ++f) {
        engine_.StepFrames(1);
        for (std::size_t k = 0; k < 2; ++k) {
            ASSERT_TRUE(corpses[k]) << rows[k].row << ": a body, not gibs";
            fell[k] = fell[k] || corpses[k]->y < 40.0f;
        }
    }
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(rows[k].row);
        EXPECT_LE(corpses[k]->health, 0);
        EXPECT_EQ(fell[k], rows[k].crushes) << "it falls once what held it is crushed";
        if (rows[k].crushes) {
            EXPECT_TRUE(!under[k] || !under[k]->NotBroken()) << "the block under it is crushed";
        } else {
            ASSERT_TRUE(under[k]);
            EXPECT_EQ(under[k]->health, health[k]);
            EXPECT_NEAR(corpses[k]->y, 56.0f, 0.5f);
        }
    }
}

}  // namespace
