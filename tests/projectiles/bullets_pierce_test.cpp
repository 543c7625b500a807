// The piercing bullets in a level: the rifle bullet passes three units and
// loses a point with each, hitting each once however long it overlaps him;
// the shock wave's colour fades in its first third, and only a wave stronger
// than 15 takes the enemy shots round it.

#include <gtest/gtest.h>

#include "bullets_fixture.hpp"
#include "damage_recorder.hpp"
#include "projectiles/bullets/penetrating_bullets.hpp"

namespace {

using bullets_test::BulletLevel;

class PiercingBullets : public BulletLevel {};

// Four soldiers in a row: the bullet of damage 5 deals 5, 4 and 3 to the first
// three and ends on the third; the fourth is untouched.
TEST_F(PiercingBullets, ThreeUnitsEachOnceWithTheDamageFalling) {
    auto& hero = Unit(40.0f, 0);
    hero.SetUpHero(0, false);
    TestMarvadiAnim* soldiers[] = {&Unit(100.0f, -1), &Unit(140.0f, -1), &Unit(180.0f, -1),
                                   &Unit(220.0f, -1)};
    Frames(1);
    for (auto* s : soldiers) OpenToHarm(*s, 20);
    engine::Ref<BulletCoravel> shot =
        Shoot<BulletCoravel>(Kind<BulletCoravel>(5, 0.6f), 60.0f, 16.0f, 400.0f, 0.0f, 0, &hero);
    ASSERT_TRUE(shot);
    Frames(40);
    EXPECT_FALSE(shot);
    EXPECT_EQ(soldiers[0]->health, 15);
    EXPECT_EQ(soldiers[1]->health, 16);
    EXPECT_EQ(soldiers[2]->health, 17);
    EXPECT_EQ(soldiers[3]->health, 20);
    EXPECT_EQ(heard.Count("bullet_pierce"), 3);
}

// Slowed to a crawl over one soldier, the bullet overlaps him for many steps
// and still hurts him once.
TEST_F(PiercingBullets, AUnitOverlappedForManyStepsIsHitOnce) {
    auto& soldier = Unit(100.0f, -1);
    Frames(1);
    OpenToHarm(soldier, 20);
    engine::Ref<BulletCoravel> shot =
        Shoot<BulletCoravel>(Kind<BulletCoravel>(3, 2.0f), 80.0f, 16.0f, 20.0f, 0.0f, 0);
    Frames(60);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->penetrateCount, 1);
    EXPECT_EQ(soldier.health, 17);
}

// The plasma bolt: every unit takes its full damage, and at each new hit every
// unit passed so far flares again: at the third, the first two flare with it.
TEST_F(PiercingBullets, ThePlasmaBoltFlaresAtEveryUnitItPassed) {
    TestMarvadiAnim* soldiers[] = {&Unit(100.0f, -1), &Unit(140.0f, -1), &Unit(180.0f, -1)};
    Frames(1);
    for (auto* s : soldiers) OpenToHarm(*s, 20);
    engine::Ref<BulletXandruShoulderCannon> bolt = Shoot<BulletXandruShoulderCannon>(
        Kind<BulletXandruShoulderCannon>(5, 0.6f), 60.0f, 16.0f, 400.0f, 0.0f, 0);
    Frames(40);
    EXPECT_FALSE(bolt);
    for (auto* s : soldiers) EXPECT_EQ(s->health, 15);
    const std::vector<float> expected = {100.0f, 100.0f, 140.0f, 100.0f, 140.0f, 180.0f};
    EXPECT_EQ(heard.plasmaPops, expected);
}

// The wave's colour: the blend from start to end at three times the share of
// life gone, so the end colour from a third of the way on.
TEST_F(PiercingBullets, TheShockWaveFadesInItsFirstThird) {
    auto* wave =
        Shoot<BulletShockWave>(Kind<BulletShockWave>(16, 0.6f), 60.0f, 40.0f, 100.0f, 0.0f, 0);
    ASSERT_NE(wave, nullptr);
    wave->startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    wave->endColor = {0.0f, 0.0f, 1.0f, 0.0f};
    const struct {
        float lifeShare, red;
    } cases[] = {{1.0f, 1.0f}, {5.0f / 6.0f, 0.5f}, {2.0f / 3.0f, 0.0f}, {0.1f, 0.0f}};
    for (const auto& c : cases) {
        wave->life = c.lifeShare * wave->fullLife;
        EXPECT_NEAR(wave->CurrentColor().r, c.red, 1e-4f) << "life share " << c.lifeShare;
    }
}

// An enemy shot flying at the wave beside it: a wave of 16 makes it the hero's
// and turns it back; one of 15 leaves it the enemy's.
TEST_F(PiercingBullets, OnlyAWaveAbove15TakesEnemyShots) {
    auto& hero = Unit(40.0f, 0);
    hero.SetUpHero(0, false);
    Frames(1);
    for (int damage : {15, 16}) {
        SCOPED_TRACE(damage);
        engine::Ref<Projectile> enemyShot = ProjectileController::SpawnProjectileLocally(
            engine_.Template(Kind<Projectile>(1, 2.0f)), nullptr, 160.0f, 60.0f, -60.0f, 0.0f, -1,
            0.0f, 7);
        engine::Ref<BulletShockWave> wave = Shoot<BulletShockWave>(
            Kind<BulletShockWave>(damage, 0.6f), 140.0f, 60.0f, 60.0f, 0.0f, 0, &hero);
        Frames(12);
        ASSERT_TRUE(enemyShot);
        EXPECT_EQ(enemyShot->playerNum == 0, damage > 15);
        EXPECT_EQ(enemyShot->xI > 0.0f, damage > 15);
        engine_.Destroy(enemyShot->gameObject());
        if (wave) engine_.Destroy(wave->gameObject());
        Frames(1);
    }
}

}  // namespace
