// A level's scripted throw: the trigger handler "ThrowWeapon" is open to level
// data with a text argument; a hero throws the weapon named, along its facing,
// from its own peer; a name outside the list throws nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "map/level_file.hpp"
#include "triggers/trigger_manager.hpp"

#include "projectiles/flame_shots.hpp"
#include "projectiles/scripted_throws.hpp"
#include "projectiles/thrown_sword.hpp"
#include "thrown_fixture.hpp"
#include "triggers/actions/player_actions.hpp"

namespace {

class ScriptedThrows : public thrown_test::ThrownLevel {};

TEST_F(ScriptedThrows, AHeroThrowsTheNamedWeaponAlongItsFacing) {
    EXPECT_TRUE(
        ExecuteFunctionAction::IsAllowed("ThrowWeapon", ExecuteFunctionAction::Argument::Text));
    EXPECT_FALSE(
        ExecuteFunctionAction::IsAllowed("ThrowWeapon", ExecuteFunctionAction::Argument::None));
    auto& hero = Unit(100.0f, 0);
    hero.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});  // facing left
    Frames(1);
    ASSERT_TRUE(scripted_throws::Throw(hero.gameObject(), "sword"));
    auto swords = engine_.FindObjectsOfType<HaldornSword>();
    ASSERT_EQ(swords.size(), 1u);
    EXPECT_FLOAT_EQ(swords[0]->xI, -270.0f);
    EXPECT_FLOAT_EQ(swords[0]->x, 100.0f - 6.0f);
    EXPECT_EQ(swords[0]->playerNum, 0);
    ASSERT_TRUE(scripted_throws::Throw(hero.gameObject(), "fire shotgun"));
    EXPECT_EQ(engine_.FindObjectsOfType<FlameShotgunProjectile>().size(), 5u);
}

TEST_F(ScriptedThrows, ANameOutsideTheListThrowsNothing) {
    auto& hero = Unit(100.0f, 0);
    Frames(1);
    for (const char* name : {"Bullet", "Haldorn Sword", "", "sword "})
        EXPECT_FALSE(scripted_throws::Throw(hero.gameObject(), name)) << name;
    EXPECT_TRUE(engine_.FindObjectsOfType<Projectile>().empty());
}

}  // namespace

// "The roster" as the game loads it: the hero who walks on from the start
// throws every one of the nine weapons, one after another.
namespace {

class RosterThrows : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/12_roster.bytes"));
    }
};

TEST_F(RosterThrows, TheHeroThrowsEveryWeaponInTurn) {
    auto& go = engine_.CreateObject("hero");
    go.transform().SetPosition({96.0f, 40.0f, 0.0f});
    auto& hero = go.AddComponent<TestMarvadiAnim>();
    hero.SetPlayerNum(0);
    hero.SetXY(96.0f, 40.0f);
    hero.health = 20;
    ai_test::SeatHero(hero, 0);
    engine_.Step();
    for (const auto& t : TriggerManager::Instance()->triggers)
        if (t->info->name == "the thrown weapons")
            TriggerManager::Instance()->ExecuteTrigger_Networked(*t);
    std::set<std::string> seen;
    for (int f = 0; f < 480; ++f) {
        engine_.Step();
        for (Projectile* p : engine_.FindObjectsOfType<Projectile>())
            if (p->playerNum == 0) seen.insert(p->GetType().name());
    }
    // (A soldier's bullet the sword turned becomes the hero's too.)
    for (const char* kind :
         {"Arrow", "FalvorenSpecialKnife", "Flare", "FlameBullet", "FlameShotgunProjectile",
          "HaldornSword", "JeskanMachete", "NoisyCricket", "XandruSpear"})
        EXPECT_EQ(seen.count(kind), 1u) << kind;
}

}  // namespace
