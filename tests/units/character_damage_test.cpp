// How harm reaches a character on one peer: health, the death once, the life
// once, gibbing, knocks, invulnerability and revival.

#include <gtest/gtest.h>

#include <memory>

#include "character_fixture.hpp"
#include "recording_world.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

namespace {
using namespace units_test;

// A character that counts its gore.
class CountingCharacter : public TestMarvadiAnim {
    KAVOX_COMPONENT(CountingCharacter, TestMarvadiAnim)

  public:
    int gibEffects = 0, deathSounds = 0;
    void CreateGibEffects(DamageType, float, float) override { ++gibEffects; }
    void PlayDeathSound() override { ++deathSounds; }
};
KAVOX_REGISTER(CountingCharacter) {}

class CharacterDamage : public CharacterTest {
  protected:
    std::shared_ptr<RecordingWorld> world_ = std::make_shared<RecordingWorld>();
    void SetUp() override {
        UnitWorld::Install(world_);
        FlatLevel(32, 12);
    }
    void TearDown() override {
        UnitWorld::Install(nullptr);
        GameModeController::SetGameMode(GameMode::Campaign);
    }
    CountingCharacter& Unit(float x, int playerNum, bool hero) {
        auto& go = engine_.CreateObject(hero ? "hero" : "mook");
        go.transform().SetPosition({x, kFloor, 0.0f});
        auto& u = go.AddComponent<CountingCharacter>();
        if (hero)
            u.SetUpHero(playerNum, false);
        else
            u.SetPlayerNum(playerNum);
        Frames(1);  // wakes and arrives
        u.SetInvulnerable(false);
        u.SetInvulnerableTime(0.0f);
        return u;
    }
    static void Hit(TestMarvadiAnim& u, int damage, DamageType type, engine::Behaviour* sender,
                    float xI = 0.0f, float yI = 0.0f) {
        u.Damage(damage, type, xI, yI, 1, sender, u.x, u.y + 5.0f);
    }
};

TEST_F(CharacterDamage, AnOpenParachuteTakesAHerosFirstHit) {
    auto& hero = Unit(100.0f, 0, true);
    auto& chute = engine_.CreateObject("parachute");
    hero.parachute = &chute;
    hero.SetIsParachuteActive(true);
    Hit(hero, 2, DamageType::Bullet, nullptr);
    EXPECT_EQ(hero.health, 3);
    EXPECT_FALSE(hero.IsParachuteActive());
    EXPECT_FLOAT_EQ(hero.invulnerableTime(), 1.33f);
    Hit(hero, 2, DamageType::Bullet, nullptr);
    EXPECT_EQ(hero.health, 1);
}

TEST_F(CharacterDamage, AHeroJumpingUpIsLiftedNotHurtByABlastFromBelow) {
    for (GameMode mode : {GameMode::Campaign, GameMode::DeathMatch}) {
        GameModeController::SetGameMode(mode);
        auto& hero = Unit(100.0f, 0, true);
        hero.SetActionState(ActionState::Jumping);
        hero.yI = 100.0f;
        hero.up = true;
        Hit(hero, 2, DamageType::Explosion, nullptr, 0.0f, 200.0f);
        if (mode == GameMode::Campaign) {
            EXPECT_EQ(hero.health, 3);
            EXPECT_FLOAT_EQ(hero.yI, 150.0f);  // a quarter of the push
        } else {
            EXPECT_EQ(hero.health, 1);
        }
    }
}

TEST_F(CharacterDamage, WhatGibsAndWhatNever) {
    struct Case {
        const char* what;
        DamageType type;
        int damage;
        bool frozen;
        int health;  // after the hit
        bool gibbed;
    } cases[] = {
        {"a big bullet", DamageType::Bullet, 20, false, -17, true},
        {"a knock never below -2", DamageType::Knock, 50, false, -2, false},
        {"spikes never gib", DamageType::Spikes, 50, false, -47, false},
        {"frozen shatters at 0", DamageType::Bullet, 3, true, 0, true},
        {"a small bullet", DamageType::Bullet, 3, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& mook = Unit(100.0f, -1, false);
        if (c.frozen) mook.frozenTime = 1.0f;
        Hit(mook, c.damage, c.type, nullptr);
        EXPECT_EQ(mook.health, c.health);
        EXPECT_EQ(mook.destroyed, c.gibbed);
        EXPECT_EQ(mook.gibEffects, c.gibbed ? 1 : 0);
        EXPECT_EQ(mook.actionState(), ActionState::Dead);
        mook.Gib(DamageType::Bullet, 0.0f, 0.0f);  // a second gib does nothing more
        EXPECT_EQ(mook.gibEffects, 1);
    }
}

TEST_F(CharacterDamage, FrozenUnitsAreNotMovedByHits) {
    auto& mook = Unit(100.0f, -1, false);
    mook.frozenTime = 1.0f;
    mook.Knock(DamageType::Explosion, 100.0f, 100.0f, false);
    EXPECT_FLOAT_EQ(mook.xI, 0.0f);
    mook.frozenTime = 0.0f;
    mook.Knock(DamageType::Explosion, 1000.0f, 1000.0f, false);
    EXPECT_FLOAT_EQ(mook.xI, 200.0f);  // clamped
    EXPECT_FLOAT_EQ(mook.yI, 400.0f);  // 300 for a hero
}

TEST_F(CharacterDamage, AKillIsCreditedOnceAndALifeTakenOnce) {
    auto& hero = Unit(60.0f, 0, true);
    auto& mook = Unit(100.0f, -1, false);
    Hit(mook, 3, DamageType::Bullet, &hero, 100.0f, 50.0f);
    EXPECT_EQ(world_->kills, std::vector<int>{0});
    EXPECT_EQ(mook.deathSounds, 1);
    // A corpse keeps being pushed by hits, but counts no further kill.
    mook.xI = 0.0f;
    Hit(mook, 1, DamageType::Bullet, &hero, 100.0f, 50.0f);
    EXPECT_FLOAT_EQ(mook.xI, 30.0f);
    EXPECT_EQ(world_->kills.size(), 1u);

    Hit(hero, 3, DamageType::Bullet, &mook);
    Hit(hero, 3, DamageType::Bullet, &mook);
    EXPECT_EQ(world_->deaths, std::vector<int>{0});
    EXPECT_TRUE(hero.reducedLife);
}

// Slots are 0 to 3: a unit of player number 4 is no player's hero, so its death
// takes no player's life (it used to count as one).
TEST_F(CharacterDamage, PlayerNumberFourIsNoPlayersHero) {
    auto& odd = Unit(100.0f, 4, true);
    Hit(odd, 5, DamageType::Bullet, nullptr);
    EXPECT_EQ(odd.actionState(), ActionState::Dead);
    EXPECT_TRUE(world_->deaths.empty());
}

TEST_F(CharacterDamage, RevivalGivesTheLifeBackOrRaisesAZombie) {
    auto& hero = Unit(100.0f, 0, true);
    auto& reviver = Unit(80.0f, 1, true);
    EXPECT_FALSE(hero.Revive(0, true, &reviver));  // alive: nothing
    Hit(hero, 3, DamageType::Bullet, nullptr);
    ASSERT_EQ(world_->deaths.size(), 1u);
    hero.xI = 150.0f;
    EXPECT_FALSE(hero.Revive(0, true, &reviver));  // flying fast: nothing
    hero.xI = 0.0f;
    // The player has no other hero: it comes back as that player's hero.
    EXPECT_TRUE(hero.Revive(0, true, &reviver));
    EXPECT_EQ(world_->lives, std::vector<int>{0});
    EXPECT_FALSE(hero.isZombie);
    EXPECT_EQ(hero.health, hero.maxHealth);
    EXPECT_FALSE(hero.reducedLife);

    // Its new life ends in a death of its own, which costs a life again. Then,
    // the player already having another hero, it rises as the reviver's zombie,
    // whose death costs nobody a life.
    world_->alive = true;
    Hit(hero, 3, DamageType::Bullet, nullptr);
    ASSERT_EQ(world_->deaths.size(), 2u);
    EXPECT_TRUE(hero.Revive(1, true, &reviver));
    EXPECT_TRUE(hero.isZombie);
    EXPECT_EQ(hero.playerNum(), 1);
    EXPECT_FALSE(hero.IsHero());
    Hit(hero, 5, DamageType::Bullet, nullptr);
    EXPECT_EQ(world_->deaths.size(), 2u);
}

TEST_F(CharacterDamage, DeathmatchScoresTheKillerOrASuicide) {
    GameModeController::SetGameMode(GameMode::DeathMatch);
    auto& killer = Unit(60.0f, 0, true);
    auto& victim = Unit(100.0f, 1, true);
    Hit(victim, 3, DamageType::Bullet, &killer);
    // Killed by something that is no unit (a trap): a suicide.
    auto& lonely = Unit(140.0f, 2, true);
    auto& trap = engine_.CreateObject("trap").AddComponent<Block>();
    Hit(lonely, 3, DamageType::Bullet, &trap);
    Hit(lonely, 3, DamageType::Bullet, &killer);  // scored once
    EXPECT_EQ(world_->plums, (std::vector<std::string>{"+0", "-2"}));
    ASSERT_EQ(world_->records.size(), 2u);
    EXPECT_EQ(world_->records[0], std::make_pair(0, DeathType::Bullet));
    EXPECT_EQ(world_->records[1], std::make_pair(2, DeathType::SuicideDeathmatch));
}

TEST_F(CharacterDamage, QuicksandChokesAUnitInTwoSeconds) {
    auto& mook = Unit(100.0f, -1, false);
    for (int r = 1; r <= 3; ++r) Put(engine_, 6, r, GroundType::Quicksand, TerrainType::Quicksand);
    mook.SetXY(96.0f, 24.0f);  // sunk below the sand's top
    Frames(60);
    EXPECT_GT(mook.health, 0);
    Frames(70);
    EXPECT_LE(mook.health, 0);
    EXPECT_EQ(mook.lastDamageType, DamageType::Crush);
}

}  // namespace
