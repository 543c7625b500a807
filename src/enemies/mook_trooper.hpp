#pragma once
// The common rifle soldier: two quick shots are followed by a longer pause, and
// a hit from a bullet, a blast or a blade makes him stumble back for a moment
// (no shots meanwhile). A head shot whose triple reaches his health takes his
// head off: he runs headless in a panic for a moment, then drops.

#include <memory>

#include "enemies/mook.hpp"

namespace engine {
class Material;
}

class MookTrooper : public Mook {
    KAVOX_COMPONENT(MookTrooper, Mook)

  public:
    int hurtStumbleFrames = 0;
    float lastFireTime = 0.0f;
    // The body's look once headless.
    std::shared_ptr<engine::Material> decapitatedMaterial;

    void Update() override;
    void HeadShot(int damage, DamageType type, float xI_, float yI_, int direction, float xHit,
                  float yHit, engine::Behaviour* sender) override;

    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void RunFiring() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void CheckFacingDirection() override;
    void ChangeFrame() override;
    void PressSpecial() override {}
};
