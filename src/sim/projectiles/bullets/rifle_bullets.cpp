/*
 * Sets the burst bullet's damage from the player's fire level and a shot count shared by all
 * players, and registers both bullets.
 */
#include "projectiles/bullets/rifle_bullets.hpp"

#include "engine/engine.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"

int& BulletKordath::fireCount() {
    static engine::EngineLocal<int> count;
    return *count;
}

void BulletKordath::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                         int playerNum_, engine::Behaviour* firedBy_) {
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    const int level = HeroController::GetPrimaryFireLevel(playerNum);
    // Read before it is raised, so the first shot sees 0. With everySecondDamage at 2, level 1
    // gives every second shot 2, level 2 and up alternates 3 and 2, and lower levels keep the base
    // damage.
    const int count = fireCount();
    if (level == 1 && count % 2 == 1) SetDamage(everySecondDamage);
    if (level >= 2) SetDamage(count % 2 == 0 ? everySecondDamage + 1 : everySecondDamage);
    ++fireCount();
}

// The machine gunners' bullet: the hero bullet's damage, a little shorter lived.
KAVOX_SHOT(BulletKordath, projectile_templates::kBulletKordath,
           {3, 0.5f, 6.0f, {1.0f, 0.9f, 0.6f, 1.0f}});

KAVOX_REGISTER(BulletKordath) {}
KAVOX_SHOT(BulletMook, projectile_templates::kMookBullet,
           {1, 0.8f, 6.0f, {1.0f, 0.5f, 0.4f, 1.0f}});

KAVOX_REGISTER(BulletMook) {}
