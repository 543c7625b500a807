// The roster's villager post, villagers, citizen and animals as the game loads
// them: a hero at the post frees a villager who then fights for the hero's
// player, a citizen raises its hand to a hero who comes near, a shot near the
// cows sends them running, and a rotten cow shot dead bursts.

#include <gtest/gtest.h>

#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/civilian_ai.hpp"
#include "ai/follower_minion.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/field/animal.hpp"
#include "enemies/field/citizen.hpp"
#include "enemies/field/villager.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "objects/mook_door.hpp"
#include "objects/tortured_villager.hpp"
#include "units/unit_input_source.hpp"

namespace {

class VillagerRoster : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        RunSeeds::Fix(55113);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/12_roster.bytes"));
        engine_.StepFrames(30);
    }
    TestMarvadiAnim* HeroAt(float x) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, 56.0f, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        return hero;
    }
    template <class U>
    std::vector<U*> Exactly() {
        std::vector<U*> out;
        for (U* u : engine_.FindObjectsOfType<U>())
            if (typeid(*u) == typeid(U)) out.push_back(u);
        return out;
    }
};

TEST_F(VillagerRoster, ItHasAPostAVillagerACitizenAndTwoCowsWithTheirBrains) {
    ASSERT_EQ(engine_.FindObjectsOfType<TorturedVillager>().size(), 1u);
    const auto villagers = Exactly<Villager>();
    ASSERT_EQ(villagers.size(), 1u) << "the post's captive is not awake yet";
    EXPECT_NE(villagers[0]->GetComponent<VillagerAI>(), nullptr);
    EXPECT_NE(villagers[0]->GetComponent<FollowerMinion>(), nullptr);
    EXPECT_EQ(villagers[0]->playerNum(), 5);
    const auto citizens = Exactly<Citizen>();
    ASSERT_EQ(citizens.size(), 1u);
    EXPECT_NE(citizens[0]->GetComponent<CitizenAI>(), nullptr);
    const auto cows = engine_.FindObjectsOfType<Animal>();
    ASSERT_EQ(cows.size(), 2u);
    int rotten = 0;
    for (Animal* a : cows) {
        EXPECT_NE(a->GetComponent<AnimalAI>(), nullptr);
        rotten += a->isRotten ? 1 : 0;
    }
    EXPECT_EQ(rotten, 1);
}

TEST_F(VillagerRoster, AHeroAtThePostFreesAVillagerWhoFollowsHim) {
    TorturedVillager* post = engine_.FindObjectsOfType<TorturedVillager>().at(0);
    TestMarvadiAnim* hero = HeroAt(post->transform().position().x - 4.0f);
    engine_.StepFrames(2);
    post->ArmVillager(hero);
    engine_.StepFrames(10);
    ASSERT_TRUE(post->VillagerFreed);
    auto* v = post->villagerInstance->GetComponent<Villager>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->playerNum(), 0);
    EXPECT_TRUE(v->hasGun);
    EXPECT_TRUE(v->GetComponent<VillagerAI>()->inMinionMode);
    engine_.StepFrames(30);
    EXPECT_EQ(v->GetComponent<FollowerMinion>()->LeaderIndex(), 0);
}

// Freed and armed, the villager opens fire on the scouts standing ahead of it
// (the first a few cells to its right).
TEST_F(VillagerRoster, AnArmedVillagerFiresAtTheScoutsAhead) {
    TorturedVillager* post = engine_.FindObjectsOfType<TorturedVillager>().at(0);
    TestMarvadiAnim* hero = HeroAt(post->transform().position().x - 4.0f);
    engine_.StepFrames(2);
    post->ArmVillager(hero);
    engine_.StepFrames(2);
    auto* v = post->villagerInstance->GetComponent<Villager>();
    ASSERT_NE(v, nullptr);
    bool fired = false;
    for (int f = 0; f < 300 && !fired; ++f) {
        engine_.Step();
        fired = v->fire;
    }
    EXPECT_TRUE(fired);
}

TEST_F(VillagerRoster, TheCitizenRaisesItsHandToAHeroNear) {
    Citizen* c = Exactly<Citizen>().at(0);
    HeroAt(c->x - 48.0f);
    bool raised = false;
    for (int f = 0; f < 600 && !raised; ++f) {
        engine_.Step();
        raised = c->holdingHighFive;
    }
    EXPECT_TRUE(raised);
}

// A hero's gunfire by the town's citizen turns it to the soldiers' side; the
// villager, who hears no hero, stays out of it.
TEST_F(VillagerRoster, AHerosGunfireTurnsTheCitizenHostile) {
    Citizen* c = Exactly<Citizen>().at(0);
    Villager* v = Exactly<Villager>().at(0);
    // The soldiers and their door are taken away: a soldier's scream nearby
    // would alarm the citizen again.
    for (Mook* m : engine_.FindObjectsOfType<Mook>())
        if (!dynamic_cast<Villager*>(m) && !dynamic_cast<Animal*>(m))
            engine_.Destroy(m->gameObject());
    for (MookDoor* d : engine_.FindObjectsOfType<MookDoor>()) engine_.Destroy(d->gameObject());
    engine_.StepFrames(1);
    Map::DisturbWildLife(c->x + 20.0f, c->y, 64.0f, 0);
    Map::DisturbWildLife(v->x + 20.0f, v->y, 64.0f, 0);
    EXPECT_EQ(c->playerNum(), -1);
    EXPECT_EQ(v->playerNum(), 5);
    engine_.StepFrames(200);
    EXPECT_EQ(c->playerNum(), 5) << "three seconds later";
}

TEST_F(VillagerRoster, GunfireNearTheCowsSendsThemRunning) {
    for (Animal* a : engine_.FindObjectsOfType<Animal>()) {
        Map::DisturbWildLife(a->x + 20.0f, a->y, 64.0f, 0);
        EXPECT_EQ(a->enemyAI->mentalState, MentalState::Panicking);
    }
}

TEST_F(VillagerRoster, ARottenCowShotDeadBursts) {
    Animal* rotten = nullptr;
    for (Animal* a : engine_.FindObjectsOfType<Animal>())
        if (a->isRotten) rotten = a;
    ASSERT_NE(rotten, nullptr);
    engine::Ref<Animal> cow(rotten);
    rotten->Damage(10, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, rotten->x, rotten->y);
    engine_.StepFrames(50);
    ASSERT_TRUE(cow);
    EXPECT_FALSE(cow->hasBurst) << "not before a second";
    engine_.StepFrames(20);
    EXPECT_TRUE(!cow || cow->hasBurst);
}

// Heroes coming past the throwing posts bring two cows down from the sky over
// the mesa; landing on the soldiers there, their weight hurts them (it fails
// with the fat animal's crush turned off).
TEST_F(VillagerRoster, CowsFromTheSkyCrushTheSoldiersOnTheMesa) {
    std::vector<engine::Ref<TestMarvadiAnim>> mesa;
    for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (u->playerNum() < 0 && !dynamic_cast<Animal*>(u) && u->x > 40 * 16.0f - 8.0f &&
            u->x < 45 * 16.0f + 8.0f && u->y > 50.0f)
            mesa.emplace_back(u);
    ASSERT_EQ(mesa.size(), 2u) << "two soldiers stand on the mesa";
    const std::size_t cowsBefore = Exactly<Animal>().size();
    HeroAt(31 * 16.0f);
    bool fell = false;
    int crushed = 0;
    std::vector<int> health;
    for (auto& m : mesa) health.push_back(m->health);
    for (int f = 0; f < 240; ++f) {
        engine_.Step();
        for (Animal* a : Exactly<Animal>())
            if (a->x > 40 * 16.0f && a->y > 100.0f) fell = true;
        for (std::size_t k = 0; k < mesa.size(); ++k)
            if (mesa[k] && mesa[k]->health < health[k]) {
                health[k] = mesa[k]->health;
                ++crushed;
            }
    }
    EXPECT_EQ(Exactly<Animal>().size(), cowsBefore + 2);
    EXPECT_TRUE(fell) << "they come down from high over the mesa";
    EXPECT_GE(crushed, 1);
}

}  // namespace
