// Scripted runs of the fist heroes in the first shipped level, one row a hero
// as the game makes him: his melee hits the soldier in front, his fire kills a
// soldier of the level (Kaltran's punches, Kestova's sword), and his special
// does what it does: Kaltran's return zone sends an enemy shot back as his
// own, and Kestova's lightning strikes down the soldier beside him and costs
// him his level.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feedback/sound_feedback.hpp"
#include "first_level_heroes.hpp"
#include "heard_sounds.hpp"
#include "heroes/roster/kaltran.hpp"
#include "heroes/roster/kestova.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/return_zone.hpp"

namespace {

class FistHeroesLevel : public FirstLevelHeroes {
  protected:
    HeardSounds sounds;

    void SetUp() override {
        FirstLevelHeroes::SetUp();
        SoundFeedback::Install(&sounds);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&sounds);
        FirstLevelHeroes::TearDown();
    }
    void HeroAt(float px, int r) {
        auto& go = MakeHero(px, r);
        SoundHolder& voice = Voice(go);
        voice.attackSounds = Named("fire");
        voice.alternateMeleeHitSound = voice.meleeHitSound = Named("melee lands");
        voice.specialAttackSounds = Named("special");
        Stand(go);
    }
};

TEST_P(FistHeroesLevel, FireKillsTheMeleeHitsAndTheSpecialDoesItsWork) {
    Frames(30);  // the level's units stand on the ground
    int mc = 0, mr = 0;
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";

    // The melee: right in front of the soldier.
    mook->xI = 0.0f;
    HeroAt(mook->x - 8.0f, mr);
    const int healthBefore = mook->health;
    UnitButtons melee;
    melee.highFive = true;
    Hold(melee, 1);
    Frames(30);
    ASSERT_TRUE(mook);
    EXPECT_LT(mook->health, healthBefore) << "the melee hit";
    EXPECT_GT(sounds.Count("melee lands"), 0);
    engine_.Destroy(hero->gameObject());
    Frames(60);

    // The fire: from a cell and a half before a soldier, until he falls.
    mook = SoldierWithRoom(3, mc, mr);
    ASSERT_TRUE(mook);
    const int fc = mc - 3, fr = mr;
    HeroAt(mook->x - 14.0f, mr);
    UnitButtons fire;
    fire.fire = true;
    for (int blow = 0; blow < 10 && mook && mook->health > 0; ++blow) {
        Hold(fire, GetParam() == HeroType::Kaltran ? 12 : 1);
        Frames(20);
    }
    EXPECT_TRUE(!mook || mook->health < 1) << "killed";
    EXPECT_GE(world->kills.size(), 1u);
    EXPECT_GT(sounds.Count("fire"), 0) << "the blow was heard";
    if (GetParam() == HeroType::Kestova) {
        EXPECT_GE(static_cast<Kestova*>(hero)->enemiesSlain, 1) << "the head counts";
    }
    engine_.Destroy(hero->gameObject());
    Frames(60);

    UnitButtons special;
    special.special = true;
    if (GetParam() == HeroType::Kaltran) {
        // The zone: an enemy shot flies into it and goes back as his.
        // Where he fought the last soldier, now the way is clear.
        world->alive = true;
        HeroAt(16.0f * fc, fr);
        auto* kaltran = static_cast<Kaltran*>(hero);
        kaltran->SetSpecialAmmo(2);
        Hold(special, 1);
        Frames(6);
        ASSERT_TRUE(kaltran->ZoneActive()) << "the zone is placed";
        EXPECT_EQ(kaltran->SpecialAmmo(), 1);
        Projectile* shot = ProjectileController::SpawnProjectileLocally(
            engine_.Template(projectile_templates::kHeroBullet), nullptr, hero->x + 60.0f,
            hero->y + 8.0f, -200.0f, 0.0f, -1, 0.0f, 7);
        ASSERT_NE(shot, nullptr);
        engine::Ref<Projectile> bullet(shot);
        bool returned = false;
        for (int f = 0; f < 300 && bullet && !returned; ++f) {
            Frames(1);
            returned = bullet && bullet->playerNum == hero->playerNum() && bullet->xI > 0.0f;
        }
        EXPECT_TRUE(returned) << "the zone sent the shot back as his";
        return;
    }
    // The lightning: level 1 held by the soldier's side; the bolts strike him
    // and after fifteen pulses the level is spent and the special ends.
    mook = SoldierWithRoom(2, mc, mr);
    ASSERT_TRUE(mook);
    mook->xI = 0.0f;
    HeroAt(mook->x - 24.0f, mr);
    auto* kestova = static_cast<Kestova*>(hero);
    kestova->SetSpecialAmmo(1);
    kestova->CalculateImmortalValues();
    input->Queue(special, 150);
    input->Queue({}, 1);
    bool struck = false;
    for (int f = 0; f < 151; ++f) {
        Frames(1);
        for (const Kestova::Bolt& b : kestova->lastBolts) struck = struck || b.unit;
    }
    EXPECT_TRUE(struck) << "a bolt found the soldier";
    EXPECT_TRUE(!mook || mook->health < 1) << "and struck him down";
    EXPECT_EQ(kestova->zapCount, 15);
    EXPECT_EQ(kestova->SpecialAmmo(), 0);
    EXPECT_FALSE(kestova->usingSpecial);
    EXPECT_GE(sounds.Count("special"), 15) << "every pulse cracks";
}

INSTANTIATE_TEST_SUITE_P(Heroes, FistHeroesLevel,
                         ::testing::Values(HeroType::Kaltran, HeroType::Kestova),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
