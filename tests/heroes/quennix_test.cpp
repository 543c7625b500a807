// Quennix in a drawn level: the swing's deflection window (the stored time,
// at most 0.45 s, refilling at half a second a second) turning an enemy shot
// round, the attack-range shot tried once a swing and made only with the
// perk, the frontal guard, the roguelike swing's burst of speed; the dash
// (0.5 s at 240, invulnerable, holding its height, the 0.55 s guard and the
// empty special); the knife throw of the melee and the saw-blade drone.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "heroes/drones/drone.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/perks/value_orchestrator.hpp"
#include "heroes/roster/quennix.hpp"
#include "map/level_rules.hpp"
#include "players/player_inventory.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/thrown_knife.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

constexpr float kDt = 1.0f / 60.0f;

class QuennixTest : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    Quennix* hero = nullptr;

    QuennixTest() {
        PlayerInventory::Reset();
        ValueOrchestrator::Reset();
        Load(Draw({"..............................", "..............................",
                   "..............................", "..............................",
                   "..............................", "..............................",
                   "..............................", "##############################"}));
    }
    ~QuennixTest() override {
        ValueOrchestrator::Reset();
        LevelRules::Current().useProcGenRules = false;
        PlayerInventory::Reset();
    }
    void MakeHero(float atX = 100.0f) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Quennix)),
                                {atX, 8.0f, 0.0f}, engine::Quaternion::identity());
        hero = go.GetComponent<Quennix>();
        ASSERT_NE(hero, nullptr);
        hero->SetUpHero(0, HeroType::Quennix, false);
        hero->player = input;
        Frames(3);
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    void Press(UnitButtons b) {
        input->Queue(b, 1);
        input->Queue({}, 1);
        Frames(1);
    }
};

// After a rest a swing opens the whole 0.45 s; a second swing 0.2 s later
// gets only what 0.2 s refilled (0.1 s); the stored time never passes 0.45.
TEST_F(QuennixTest, EverySwingSpendsTheStoredDeflectionTime) {
    MakeHero();
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(hero->deflectProjectilesEnergy, 0.45f);
    hero->UseFire();
    EXPECT_FLOAT_EQ(hero->deflectProjectilesCounter, 0.45f);
    EXPECT_FLOAT_EQ(hero->deflectProjectilesEnergy, 0.0f);
    Seconds(0.2f);
    hero->UseFire();
    EXPECT_NEAR(hero->deflectProjectilesCounter, 0.1f, 0.01f);
}

TEST_F(QuennixTest, TheSwingTurnsAnEnemyShotRoundInItsWindow) {
    MakeHero();
    Seconds(1.0f);
    engine::Ref<Projectile> shot(ProjectileController::SpawnProjectileLocally(
        engine_.Template(projectile_templates::kMookBullet), nullptr, hero->x + 60.0f,
        hero->y + 6.0f, -200.0f, 0.0f, -1));
    ASSERT_TRUE(shot);
    hero->UseFire();
    for (int f = 0; f < 40 && shot && shot->playerNum < 0; ++f) Frames(1);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->playerNum, 0) << "the shot is the hero's now";
    EXPECT_FLOAT_EQ(shot->xI, 200.0f) << "and flies back ahead of him";
    EXPECT_TRUE(hero->hasHitWithWall) << "a turned shot counts as a wall hit";
}

// The shot is tried once a swing, when nothing was hit; it is made only when
// the attack-range perk lengthens the reach, its life lengthened with it.
TEST_F(QuennixTest, TheAttackRangeShotIsTriedOnceAndMadeOnlyWithThePerk) {
    MakeHero();
    const float baseLife = hero->projectile->life;
    for (const float range : {1.0f, 1.5f}) {
        SCOPED_TRACE(range);
        ValueOrchestrator::ForPlayer(0).modifiers = {{ModifiableType::AttackRange, 0.0f, range}};
        const int before = hero->swordWavesSpawned;
        std::vector<engine::Ref<Projectile>> old;
        for (Projectile* p : engine_.FindObjectsOfType<Projectile>()) old.emplace_back(p);
        hero->UseFire();
        Projectile* wave = nullptr;
        for (int f = 0; f < 24; ++f) {
            Frames(1);
            for (Projectile* p : engine_.FindObjectsOfType<Projectile>())
                if (!wave &&
                    std::find(old.begin(), old.end(), engine::Ref<Projectile>(p)) == old.end()) {
                    wave = p;
                    // Just made: its life is the template's times the reach.
                    EXPECT_NEAR(wave->life, baseLife * range, 2.0f * kDt);
                    EXPECT_GT(wave->xI, 0.0f);
                }
        }
        EXPECT_TRUE(hero->hasTriedToSpawnProjectile);
        EXPECT_EQ(hero->gunFrame, 0);
        EXPECT_EQ(hero->swordWavesSpawned - before, range > 1.0f ? 1 : 0);
        EXPECT_EQ(wave != nullptr, range > 1.0f);
    }
}

TEST_F(QuennixTest, AStabFromInFrontGlancesOffTheSwingingBlade) {
    MakeHero();
    ASSERT_GT(hero->FacingSign(), 0.0f);
    const struct {
        const char* what;
        DamageType type;
        float pushX;
        bool swinging, hurt;
    } cases[] = {
        {"a stab from in front while swinging", DamageType::Knifed, -100.0f, true, false},
        {"a blow from in front while swinging", DamageType::Melee, -100.0f, true, false},
        {"a stab from behind while swinging", DamageType::Knifed, 100.0f, true, true},
        {"a stab from in front, idle", DamageType::Knifed, -100.0f, false, true},
        {"a bullet from in front while swinging", DamageType::Bullet, -100.0f, true, true}};
    for (const auto& c : cases) {
        hero->health = 100;
        hero->fire = c.swinging;
        hero->gunFrame = 0;
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
        hero->Damage(1, c.type, c.pushX, 0.0f, c.pushX > 0.0f ? 1 : -1, nullptr, hero->x, hero->y);
        EXPECT_EQ(hero->health < 100, c.hurt) << c.what;
    }
    hero->fire = false;
}

// Under the roguelike rules at primary-fire level 2 a swing runs 1.6 times as
// fast for 0.09 s, then 0.66 times for 0.05 s; outside them never other than
// the hero's own speed.
TEST_F(QuennixTest, TheRoguelikeSwingBurstsThenSlows) {
    MakeHero();
    const float base = hero->GetSpeed();
    hero->UseFire();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(hero->GetSpeed(), base) << "outside the roguelike rules";
    LevelRules::Current().useProcGenRules = true;
    ValueOrchestrator::ForPlayer(0).modifiers = {{ModifiableType::PrimaryFire, 2.0f, 1.0f}};
    hero->UseFire();
    EXPECT_FLOAT_EQ(hero->GetSpeed(), base * 1.6f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(hero->GetSpeed(), base * 0.66f);
    Seconds(0.06f);
    EXPECT_FLOAT_EQ(hero->GetSpeed(), base);
}

TEST_F(QuennixTest, TheDashRunsHalfASecondAt240InvulnerableAndLevel) {
    MakeHero();
    hero->SetSpecialAmmo(3);
    // In the air: the dash holds the height it started at.
    hero->SetXY(100.0f, 60.0f);
    hero->yI = 0.0f;
    UnitButtons special;
    special.special = true;
    Press(special);
    for (int f = 0; f < 10 && hero->specialAttackDashTime <= 0.0f; ++f) Frames(1);
    ASSERT_GT(hero->specialAttackDashTime, 0.0f) << "the dash started";
    EXPECT_EQ(hero->SpecialAmmo(), 2);
    const float startX = hero->x, startY = hero->specialAttackDashHeight;
    EXPECT_GT(startY, 40.0f) << "in the air";
    int dashing = 0;
    while (hero->specialAttackDashTime > 0.0f && dashing < 60) {
        EXPECT_FLOAT_EQ(hero->xI, 240.0f);
        EXPECT_NEAR(hero->y, startY, 0.5f);
        EXPECT_TRUE(hero->invulnerable());
        // A second press in the dash only flashes the icons.
        if (dashing == 15) Press(special);
        Frames(1);
        ++dashing;
    }
    EXPECT_EQ(hero->SpecialAmmo(), 2) << "refused within 0.55 s of the start";
    EXPECT_NEAR(dashing * kDt, 0.5f, 3.0f * kDt);
    EXPECT_NEAR(hero->x - startX, 240.0f * 0.5f, 8.0f);
    Seconds(0.3f);
    EXPECT_LT(hero->y, startY - 5.0f) << "then he falls";
    // Past the guard it starts again and costs one more.
    Press(special);
    for (int f = 0; f < 10 && hero->specialAttackDashTime <= 0.0f; ++f) Frames(1);
    EXPECT_GT(hero->specialAttackDashTime, 0.0f);
    EXPECT_EQ(hero->SpecialAmmo(), 1);
}

TEST_F(QuennixTest, WithNoSpecialLeftTheDashIsRefused) {
    MakeHero();
    hero->SetSpecialAmmo(0);
    UnitButtons special;
    special.special = true;
    Press(special);
    Frames(10);
    EXPECT_FLOAT_EQ(hero->specialAttackDashTime, 0.0f);
    EXPECT_FALSE(hero->usingSpecial);
}

TEST_F(QuennixTest, TheMeleeThrowsOneKnifeAheadAndAFollowUpAnother) {
    MakeHero();
    UnitButtons melee;
    melee.highFive = true;
    Press(melee);
    for (int f = 0; f < 20 && hero->knivesThrown == 0; ++f) Frames(1);
    ASSERT_EQ(hero->knivesThrown, 1);
    const auto knives = engine_.FindObjectsOfType<ThrowingKnife>();
    ASSERT_EQ(knives.size(), 1u);
    EXPECT_GT(knives[0]->xI, 200.0f) << "thrown ahead";
    // Pressed again just after the throw: the repeated pass throws again.
    Press(melee);
    Seconds(0.5f);
    EXPECT_EQ(hero->knivesThrown, 2);
}

TEST_F(QuennixTest, HisPerkDroneIsTheSawBladeDrone) {
    PlayerInventory::items()[0].AddItem(HeroPerk(PerkKind::Drones));
    MakeHero();
    Frames(2);
    ASSERT_TRUE(hero->currentDrone);
    EXPECT_NE(hero->currentDrone->gameObject().GetComponent<DroneSawBlade>(), nullptr);
}

}  // namespace
