// The roster's village people and cows as they show: an armed villager's
// first kill promotes him under his bubble (once), a rotten cow's burst spills
// two maggots and four small ones, and a cow at rest grazes through cells 25
// to 30 of row 1, quicker while its brain idles.

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/field/animal.hpp"
#include "enemies/field/scout_mook.hpp"
#include "enemies/field/villager.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/roster_looks_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "objects/tortured_villager.hpp"
#include "projectiles/worms.hpp"
#include "units/unit_input_source.hpp"

namespace {

struct Bubbles : RosterLooksFeedback {
    int promoted = 0;
    void PromotedBubble(float, float) override { ++promoted; }
};

class VillagerLooks : public level_test::LevelFixture {
  protected:
    Bubbles bubbles;
    void SetUp() override {
        RunSeeds::Fix(55113);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/12_roster.bytes"));
        engine_.StepFrames(30);
        RosterLooksFeedback::Install(&bubbles);
    }
    void TearDown() override { RosterLooksFeedback::Uninstall(&bubbles); }
    template <class U>
    std::size_t Exactly() {
        std::size_t n = 0;
        for (U* u : engine_.FindObjectsOfType<U>()) n += typeid(*u) == typeid(U);
        return n;
    }
};

TEST_F(VillagerLooks, AnArmedVillagersFirstKillPromotesHimUnderHisBubbleOnce) {
    TorturedVillager* post = engine_.FindObjectsOfType<TorturedVillager>().at(0);
    auto& go = engine_.Instantiate(
        engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
        {post->transform().position().x - 4.0f, 56.0f, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    ai_test::SeatHero(*hero, 0);
    engine_.StepFrames(2);
    post->ArmVillager(hero);
    engine_.StepFrames(2);
    auto* v = post->villagerInstance->GetComponent<Villager>();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->playerNum(), 0);
    const std::vector<ScoutMook*> scouts = engine_.FindObjectsOfType<ScoutMook>();
    ASSERT_GE(scouts.size(), 2u) << "the roster has scouts ahead of the post";
    EXPECT_EQ(bubbles.promoted, 0);
    // His shot kills the first scout: promoted, with the bubble.
    for (int k = 0; k < 2; ++k) {
        ScoutMook* s = scouts[static_cast<std::size_t>(k)];
        s->Damage(s->health + 10, DamageType::Bullet, 100.0f, 0.0f, 1, v, s->x, s->y + 8.0f);
        engine_.StepFrames(1);
        EXPECT_TRUE(v->isPromoted);
        EXPECT_EQ(bubbles.promoted, 1) << "after kill " << k + 1;
    }
}

TEST_F(VillagerLooks, ARottenCowsBurstSpillsTwoMaggotsAndFourSmallOnes) {
    Animal* rotten = nullptr;
    for (Animal* a : engine_.FindObjectsOfType<Animal>())
        if (a->isRotten) rotten = a;
    ASSERT_NE(rotten, nullptr);
    engine::Ref<Animal> cow(rotten);
    const std::size_t maggots = Exactly<Maggot>(), small = Exactly<MaggotSmall>();
    rotten->Damage(10, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, rotten->x, rotten->y);
    for (int f = 0; f < 90 && cow && !cow->hasBurst; ++f) engine_.Step();
    engine_.StepFrames(2);
    EXPECT_EQ(Exactly<Maggot>(), maggots + 2);
    EXPECT_EQ(Exactly<MaggotSmall>(), small + 4);
}

TEST_F(VillagerLooks, ACowAtRestGrazesThroughCells25To30OfRow1) {
    Animal* cow = nullptr;
    for (Animal* a : engine_.FindObjectsOfType<Animal>())
        if (!a->isRotten) cow = a;
    ASSERT_NE(cow, nullptr);
    // Its body quad, as the game's dressing gives it (a run without art has none).
    if (cow->Sprite() == nullptr)
        cow->sprite = &cow->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
    engine::SpriteSM* s = cow->Sprite();
    ASSERT_NE(s, nullptr);
    // Idle on the ground, it shows the six grazing cells in turn, in row 1.
    engine_.StepFrames(5);
    std::vector<int> columns;
    for (int f = 0; f < 90; ++f) {
        engine_.Step();
        if (cow->actionState() != ActionState::Idle || !cow->IsOnGround()) continue;
        // The cell's size is the sheet's, once the sprite has been found.
        const auto w = static_cast<float>(cow->spritePixelWidth);
        const auto h = static_cast<float>(cow->spritePixelHeight);
        const engine::Vector2 at = s->lowerLeftPixel();
        EXPECT_FLOAT_EQ(at.y, h) << "row 1";
        const int c = static_cast<int>(at.x / w);
        if (columns.empty() || columns.back() != c) columns.push_back(c);
    }
    ASSERT_GE(columns.size(), 3u) << "the cells changed while it stood";
    for (int c : columns) {
        EXPECT_GE(c, 25);
        EXPECT_LE(c, 30);
    }
}

}  // namespace
