#pragma once
// The four heroes that keep closest to the base weapon path:
//
//   Vintrell  the base gun, faster shots two fire rates apart, a small shake;
//   Wystrel   the base gun that throws out a shell at each shot, the base grenade special;
//   Velkis    shots made over the network by his owner; a barrage of five;
//   Gethwick  two alternating guns with a raised shot; three grenades a special.

#include "heroes/base/vek_base.hpp"
#include "projectiles/shrapnel.hpp"

class Projectile;

class Vintrell : public VekBase {
    KAVOX_COMPONENT(Vintrell, VekBase)

  public:
    void UseFire() override;
};

class Wystrel : public VekBase {
    KAVOX_COMPONENT(Wystrel, VekBase)

  public:
    // The sign of the swing's push; it flips at every swing.
    int meleeDirection = 1;
    // Thrown out at each shot.
    engine::Ref<Shrapnel> bulletShell;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void StartKnifeMelee() override;
    // Launches the target high, alternately forward and back; no damage.
    void PerformKnifeMeleeAttack(bool shouldTryHitTerrain, bool playMissSound) override;
};

class Velkis : public VekBase {
    KAVOX_COMPONENT(Velkis, VekBase)

  public:
    float specialX = 0.0f, specialY = 0.0f;
    int barageDirection = 0;
    int barageCount = 4;
    float barageCounter = 0.0f;
    bool firingBarage = false;
    engine::Ref<Projectile> barageProjectile;
    // Shots at 300, or at 150 where this engine's game slows bullets down.
    static bool& bulletsAreSlow();

    void Update() override;
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void UseSpecial() override;

  private:
    void FireBarageProjectile();
};

class Gethwick : public VekBase {
    KAVOX_COMPONENT(Gethwick, VekBase)

  public:
    int grenadesThrown = 0;
    bool frontgun = false;

    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void UseSpecial() override;
    void AnimateSpecial() override;
    void RunGun() override;
    void SetGunSprite(int spriteFrame, int spriteRow) override;
    void SetGunPosition(float xOffset, float yOffset) override;
};
