#pragma once
// More plain bullets of the heroes' and the soldiers' guns, each the base shot
// with one change: a fast bullet that can spare corpses, one that knocks its
// victim back and up, one whose burst leaves the muzzle staggered, and the
// mini-gun's bullet, of which only every third one hurts the wall it hits.

#include "projectiles/projectile.hpp"

class BulletParrox : public Projectile {
    KAVOX_COMPONENT(BulletParrox, Projectile)

  public:
    bool hitDeadUnits = true;
    int runProjectileCount = 2;

    void TryHitUnitsAtSpawn() override;
    void Update() override;
    void HitUnits() override;
};

class BulletOndrevo : public Projectile {
    KAVOX_COMPONENT(BulletOndrevo, Projectile)

  public:
    void HitUnits() override;
};

class BulletAndrevo : public Projectile {
    KAVOX_COMPONENT(BulletAndrevo, Projectile)

  public:
    int everySecondDamage = 2;
    float delay = 0.0f;
    float delayScale = 0.015f;
    // Shared by every such bullet of this game and never reset during it.
    static int& fireCount();

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void Update() override;
    void LateUpdate() override;
    // Whether the bullet is drawn (hidden while it waits at the muzzle).
    bool Shown() const;

  private:
    void Show(bool shown);
};

class MookMiniGunBullet : public Projectile {
    KAVOX_COMPONENT(MookMiniGunBullet, Projectile)

  public:
    // Shared by every such bullet of this game and never reset during it.
    static int& miniGunBulletCount();

    bool HitWalls() override;
};
