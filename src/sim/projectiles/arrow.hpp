#pragma once
// An arrow: it flies straight for a quarter of a second, then slows towards a
// fifth of its speed and drops in an arc, its point turned along its path. It
// hits living units at its point (head shots too) and the map's arrow pass
// removes it as it hits. An arrow that rides stuck in a unit keeps its place
// in that unit's space; nothing in the game sticks one in a unit yet.

#include "projectiles/projectile.hpp"

class Unit;

class Arrow : public Projectile {
    KAVOX_COMPONENT(Arrow, Projectile)

  public:
    float startingLife = 0.0f;
    engine::Ref<Unit> attachedToUnit;
    float attachEnableRotationTimer = 0.0f;
    engine::Vector2 attachLocalPosition;

    void Awake() override;
    void Update() override;
    void RunProjectile(float t_) override;
    void SetRotation() override;
    void HitUnits() override;
    // The arrow rides in `unit` from here on, harmless.
    void AttachToUnit(Unit* unit);

  private:
    bool Attached() const;
};
