#pragma once
// The plain bullets of the heroes' rifles and of the enemy soldiers: shots on the
// base's flight and tests with one change each. A burst bullet alternates its
// damage with the player's fire level; the soldier's bullet is the base shot.

#include "projectiles/projectile.hpp"

namespace projectile_templates {
// The machine gunners' bullet, whose damage alternates over a burst.
inline constexpr const char* kBulletKordath = "Bullet Kordath";
}  // namespace projectile_templates

class BulletKordath : public Projectile {
    KAVOX_COMPONENT(BulletKordath, Projectile)

  public:
    int everySecondDamage = 2;
    // Shared by every such bullet and never reset during a game.
    static int& fireCount();
    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
};

class BulletMook : public Projectile {
    KAVOX_COMPONENT(BulletMook, Projectile)
};
