#pragma once
// The sticky charge a gun fires: it spins as it flies, clings to any wall it
// meets from the side, rides on the enemy it flies into, bounces off floors and
// ceilings, knocks enemy shots as it passes, and blinks faster and faster while
// it clings until its fuse ends in the satchel's blast.

#include "projectiles/grenades/satchel_pack.hpp"

class GrenadeStickyPrimary : public SachelPack {
    KAVOX_COMPONENT(GrenadeStickyPrimary, SachelPack)

  public:
    // Spin in degrees a second; set from the throw.
    float rI = 700.0f;
    float animationDelay = 0.0f;
    // The blink frame, 0 to 2.
    int frame = 0;
    // Its angle about the depth axis, in degrees.
    float angle = 0.0f;

    // Clinging to a wall on its left or right, or riding a unit (a ceiling does
    // not count).
    bool Stuck() const { return stuckLeft || stuckRight || stuckToUnit; }

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void Update() override;
    void ApplyGravity() override;
    void PlayStuckSound(float v) override;
    bool HitWalls() override;
    void CheckSpawnPoint() override;
    void SetRotation() override;
    void HitProjectiles() override;
    // The next blink frame once the last has lasted a quarter of the fuse left
    // (and 0.03 s).
    void Animate();
};
