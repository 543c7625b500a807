// The pit, the shipped hell level, as the game loads it: its soldiers are the
// undead and its dogs hell dogs, the devil among them, each with its brain; a hero who comes up to
// a hell dog is noticed, leapt at and bitten; an undead soldier the hero has shot gets up again by
// him, notices him and shoots him.

#include <gtest/gtest.h>

#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/hell/hell_dog.hpp"
#include "enemies/hell/satan.hpp"
#include "enemies/hell/skinned_mook.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "engine/render/sprite_sm.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

class HellLevel : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "11_hell.bytes"));
        engine_.StepFrames(30);  // the level's units stand on the ground
    }
    // A hero of player 0 standing at x on the floor.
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
    template <class U>
    U* Leftmost() {
        U* best = nullptr;
        for (U* u : engine_.FindObjectsOfType<U>())
            if (u->health > 0 && (!best || u->x < best->x)) best = u;
        return best;
    }
};

TEST_F(HellLevel, ItsSoldiersAreTheUndeadAndItsDogsHellDogs) {
    int undead = 0, dogs = 0;
    for (UndeadTrooper* u : engine_.FindObjectsOfType<UndeadTrooper>()) {
        ++undead;
        EXPECT_NE(u->GetComponent<UndeadTrooperAI>(), nullptr);
    }
    for (HellDog* d : engine_.FindObjectsOfType<HellDog>()) {
        ++dogs;
        EXPECT_NE(d->GetComponent<HellDogAI>(), nullptr);
        EXPECT_FALSE(d->babyPrefab.empty());
    }
    EXPECT_EQ(undead, 4);
    EXPECT_EQ(dogs, 2);
    EXPECT_EQ(engine_.FindObjectsOfType<MookSuicideUndead>().size(), 2u);
    // One skinned mook walks; two are strung up under the ledge over the start.
    int walking = 0, strungUp = 0;
    for (SkinnedMook* m : engine_.FindObjectsOfType<SkinnedMook>()) {
        (m->strungUpBy ? strungUp : walking) += 1;
        EXPECT_GT(m->health, 0) << "alive in hell";
        EXPECT_NE(m->GetComponent<SkinlessMookAI>(), nullptr);
    }
    EXPECT_EQ(walking, 1);
    EXPECT_EQ(strungUp, 2);
    auto devils = engine_.FindObjectsOfType<Satan>();
    ASSERT_EQ(devils.size(), 1u) << "the devil stands among them";
    EXPECT_NE(devils.front()->GetComponent<SatanAI>(), nullptr);
}

TEST_F(HellLevel, AHellDogLeapsAtTheHeroWhoComesNearAndBitesHim) {
    HellDog* dog = Leftmost<HellDog>();
    ASSERT_NE(dog, nullptr);
    // It alone is left to hurt the hero.
    for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (u != dog && u->playerNum() < 0) engine_.Destroy(u->gameObject());
    engine_.StepFrames(1);
    TestMarvadiAnim& hero = HeroAt(dog->x - 40.0f, dog->y);
    bool alerted = false;
    for (int f = 0; f < 900 && hero.health == 100; ++f) {
        engine_.Step();
        alerted |= dog->enemyAI && dog->enemyAI->IsAlerted();
    }
    EXPECT_TRUE(alerted);
    EXPECT_LT(hero.health, 100) << "bitten";
}

TEST_F(HellLevel, AnUndeadSoldierShotDownGetsUpByTheHeroAndShootsHim) {
    UndeadTrooper* undead = Leftmost<UndeadTrooper>();
    ASSERT_NE(undead, nullptr);
    // He alone is left to hurt the hero.
    for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (u != undead && u->playerNum() < 0) engine_.Destroy(u->gameObject());
    undead->Damage(5, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, undead->x, undead->y + 8.0f);
    engine_.StepFrames(60);
    ASSERT_LE(undead->health, 0);
    TestMarvadiAnim& hero = HeroAt(undead->x - 56.0f, undead->y);
    int roseAt = -1, hurtAt = -1;
    bool alerted = false;
    for (int f = 0; f < 1200 && (roseAt < 0 || hurtAt < 0); ++f) {
        engine_.Step();
        if (roseAt < 0 && undead->health > 0) roseAt = f;
        if (hurtAt < 0 && hero.health < 100) hurtAt = f;
        alerted |= roseAt >= 0 && undead->enemyAI && undead->enemyAI->IsAlerted() &&
                   undead->enemyAI->GetSeenPlayerNum() == 0;
    }
    ASSERT_GE(roseAt, 0) << "he got up";
    EXPECT_EQ(undead->timesRisen, 1);
    EXPECT_TRUE(alerted) << "he noticed the hero";
    EXPECT_GT(hurtAt, roseAt) << "and shot him";
}

// Heroes arriving at the start hang a third skinned mook over their heads: he
// swings alive from a rope of his own 32 under the rock ledge, where he stays,
// his cells on the row whose lower edge is at 320.
TEST_F(HellLevel, AtTheStartASkinnedMookSwingsFromTheLedgeOverTheHeroes) {
    auto hanging = [&] {
        SkinnedMook* found = nullptr;
        for (SkinnedMook* m : engine_.FindObjectsOfType<SkinnedMook>())
            if (m->hanging) found = m;
        return found;
    };
    ASSERT_EQ(hanging(), nullptr) << "not before a hero arrives";
    ai_test::SeatHero(HeroAt(40.0f, 56.0f), 0);  // the triggers look for the players' heroes
    engine_.StepFrames(60);
    SkinnedMook* m = hanging();
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->health, 0);
    EXPECT_NE(m->GetComponent<SkinlessMookAI>(), nullptr);
    EXPECT_FALSE(m->strungUpBy);
    const Block* ledge = Map::GetBlock(Map::GetCollumn(m->x), Map::GetRow(m->y + 40.0f));
    ASSERT_NE(ledge, nullptr) << "under the ledge";
    const float underside = ledge->transform().position().y - 8.0f;
    EXPECT_FLOAT_EQ(m->y, underside - 32.0f) << "his rope reaches the ledge";
    // The fixture loads no art: a sprite of the sheet's cell size to read.
    engine::SpriteSM* sprite = m->Sprite();
    if (sprite == nullptr) {
        sprite = &m->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        sprite->SetPixelDimensions(32.0f, 32.0f);
    }
    // From his next change of frame on, every cell is on that row.
    const engine::Vector2 before = sprite->lowerLeftPixel();
    bool changed = false, swung = false, kicked = false;
    for (int f = 0; f < 60 * 20; ++f) {
        engine_.Step();
        const engine::Vector2 p = sprite->lowerLeftPixel();
        changed |= p.x != before.x || p.y != before.y;
        if (!changed) continue;
        ASSERT_FLOAT_EQ(p.y, 320.0f) << "frame " << f;
        swung |= p.x >= 32.0f && p.x <= 4 * 32.0f;
        kicked |= p.x == 6 * 32.0f;
    }
    EXPECT_TRUE(swung);
    EXPECT_TRUE(kicked);
    EXPECT_FLOAT_EQ(m->y, underside - 32.0f) << "still hanging there";
}

}  // namespace
