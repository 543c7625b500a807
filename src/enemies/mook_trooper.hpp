#pragma once
// The common rifle soldier: two quick shots are followed by a longer pause, and
// a hit from a bullet, a blast or a blade makes him stumble back for a moment
// (no shots meanwhile).

#include "enemies/mook.hpp"

class MookTrooper : public Mook {
    KAVOX_COMPONENT(MookTrooper, Mook)

  public:
    int hurtStumbleFrames = 0;
    float lastFireTime = 0.0f;

    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void RunFiring() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void CheckFacingDirection() override;
    void ChangeFrame() override;
    void PressSpecial() override {}
};
