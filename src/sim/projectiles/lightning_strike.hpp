#pragma once
// A bolt from the sky that uses the shots' machinery for its timing: it snaps
// to the ground below where it is made, stretches its sprite from there up to
// its spawn point, and one second on explodes at the ground point (once). It
// does not move and checks nothing where it spawns; with no ground below it,
// it vanishes at once.

#include "projectiles/projectile.hpp"

class LightningStrike : public Projectile {
    KAVOX_COMPONENT(LightningStrike, Projectile)

  public:
    // The bolt's drawing: the scene object's child "Sprite", when it has one.
    engine::Ref<engine::GameObject> sprite;
    float spriteWidth = 16.0f;
    float spriteHeighht = 16.0f;
    float strikeTime = 1.0f;
    float strikeX = 0.0f, strikeY = 0.0f;
    float explosionRange = 36.0f;
    // Whether the ground explosion has gone off.
    bool HasStruck() const { return struck_; }

    void Start() override;
    void CheckSpawnPoint() override {}
    void SetRotation() override {}
    void MoveProjectile() override {}
    void RunLife() override;

  private:
    bool struck_ = false;
};
