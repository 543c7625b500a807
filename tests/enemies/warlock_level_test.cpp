// The pit's warlock stretch, as the game loads it: a hero who comes up to the
// warlock is noticed, an orb opens a portal under the rock roof and the
// soldier it raises is hurled at him; a boomer vomits at a hero and bursts
// into three soldiers; a soul catcher that notices a hero bursts into five;
// walking into the two portal traps opens two undead portals and a suicide
// one, then a boomer's.

#include <gtest/gtest.h>

#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/hell/hell_boomer.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemies/hell/warlock.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "projectiles/worms.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

class WarlockLevel : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2027);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "11_hell.bytes"));
        engine_.StepFrames(30);
    }
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);  // the players' hero, as the map and the triggers see him
        engine_.StepFrames(3);
        hero->SetInvulnerable(false);
        hero->health = 100;
        return *hero;
    }
    // Every enemy but `keep` is taken away.
    void OnlyLeave(TestMarvadiAnim* keep) {
        for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            if (u != keep && u->playerNum() < 0) engine_.Destroy(u->gameObject());
        engine_.StepFrames(1);
    }
    template <class U>
    U* The() {
        for (U* u : engine_.FindObjectsOfType<U>())
            if (u->GetType().name() == U::StaticType().name()) return u;
        return nullptr;
    }
    std::size_t Undead() { return engine_.FindObjectsOfType<UndeadTrooper>().size(); }
};

TEST_F(WarlockLevel, TheStretchHasItsWarlockBoomerSoulCatcherAndTwoPortalTraps) {
    Warlock* w = The<Warlock>();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->GetComponent<MookWarlockAI>(), nullptr);
    MookHellBoomer* b = The<MookHellBoomer>();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->GetComponent<BoomerAI>(), nullptr);
    EXPECT_FALSE(b->mookSpawnPrefabs.empty());
    MookHellSoulCatcher* s = The<MookHellSoulCatcher>();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->GetComponent<SoulCatcherAI>(), nullptr);
}

TEST_F(WarlockLevel, TheWarlockNoticesAHeroAndHurlsARaisedSoldierAtHim) {
    Warlock* w = The<Warlock>();
    ASSERT_NE(w, nullptr);
    OnlyLeave(w);
    // Past the rock, between it and the warlock.
    TestMarvadiAnim& hero = HeroAt(16.0f * 53, w->y);
    bool alerted = false, opened = false, thrown = false;
    for (int f = 0; f < 1800 && hero.health == 100; ++f) {
        engine_.Step();
        alerted |= w->enemyAI && w->enemyAI->IsAlerted();
        opened |= static_cast<bool>(w->activePortal);
        for (UndeadTrooper* u : engine_.FindObjectsOfType<UndeadTrooper>())
            thrown |= u->frontSomersaulting;
    }
    EXPECT_TRUE(alerted) << "he noticed the hero";
    EXPECT_GE(w->orbsCast, 1) << "and cast";
    EXPECT_TRUE(opened) << "his orb opened a portal";
    EXPECT_TRUE(thrown) << "which hurled its soldier";
    EXPECT_LT(hero.health, 100) << "the hero is hurt";
}

TEST_F(WarlockLevel, TheBoomerVomitsAtAHeroAndBurstsIntoThreeSoldiers) {
    MookHellBoomer* b = The<MookHellBoomer>();
    ASSERT_NE(b, nullptr);
    OnlyLeave(b);
    TestMarvadiAnim& hero = HeroAt(b->x - 56.0f, b->y);
    bool alerted = false;
    for (int f = 0; f < 1200 && hero.health == 100; ++f) {
        engine_.Step();
        alerted |= b->enemyAI && b->enemyAI->IsAlerted();
    }
    EXPECT_TRUE(alerted);
    EXPECT_GT(b->bulletCount + (hero.health < 100 ? 1 : 0), 0);
    EXPECT_LT(hero.health, 100) << "vomited on";
    hero.SetInvulnerable(true);
    const std::size_t before = Undead();
    b->Damage(100, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, b->x, b->y + 8.0f);
    engine_.StepFrames(60);
    EXPECT_EQ(Undead() - before, 3u);
    // Its maggots, six and ten small ones, crawl about; the six at least on
    // the floor.
    const auto maggots = engine_.FindObjectsOfType<Worm>();
    EXPECT_EQ(maggots.size(), 16u);
    int onFloor = 0;
    for (Worm* m : maggots) onFloor += m->y > 30.0f && m->y < 60.0f;
    EXPECT_GE(onFloor, 6);
}

TEST_F(WarlockLevel, TheSoulCatcherBurstsIntoFiveOnceItNoticesAHero) {
    MookHellSoulCatcher* s = The<MookHellSoulCatcher>();
    ASSERT_NE(s, nullptr);
    OnlyLeave(s);
    engine::Ref<MookHellSoulCatcher> ref(s);
    const std::size_t before = Undead();
    HeroAt(s->x - 56.0f, s->y);
    for (int f = 0; f < 900 && ref && s->bursts == 0; ++f) engine_.Step();
    engine_.StepFrames(30);
    EXPECT_EQ(Undead() - before, 5u);
}

TEST_F(WarlockLevel, TheTrapsOpenTwoUndeadPortalsAndASuicidePortalThenABoomers) {
    OnlyLeave(nullptr);
    const int before = *WarlockPortalController::portalsOpenedHere;
    const std::size_t suicides = engine_.FindObjectsOfType<MookSuicideUndead>().size();
    const std::size_t undead = Undead();
    const std::size_t boomers = engine_.FindObjectsOfType<MookHellBoomer>().size();
    TestMarvadiAnim& hero = HeroAt(16.0f * 63, 40.0f);
    engine_.StepFrames(10);
    EXPECT_EQ(*WarlockPortalController::portalsOpenedHere - before, 3);
    hero.SetXY(16.0f * 78, 40.0f);
    hero.SetPosition();
    engine_.StepFrames(10);
    EXPECT_EQ(*WarlockPortalController::portalsOpenedHere - before, 4);
    hero.SetInvulnerable(true);
    engine_.StepFrames(90);
    EXPECT_EQ(engine_.FindObjectsOfType<MookSuicideUndead>().size(), suicides + 1);
    EXPECT_EQ(Undead(), undead + 2);
    EXPECT_EQ(engine_.FindObjectsOfType<MookHellBoomer>().size(), boomers + 1);
}

}  // namespace
