#pragma once
// Two short-lived fire shots. A flame (`FlameBullet`) is one tongue of a
// flamethrower's stream: it burns every unit it touches at once and dies
// there, flies through barriers, and leaves small fire puffs and sparks where
// it ends. A fire shotgun's pellet (`FlameShotgunProjectile`) passes through
// units, knocking each one once with a small blast, and leaves a string of
// flame puffs behind it; nothing else hits it.

#include <vector>

#include "projectiles/projectile.hpp"

class Unit;

class FlameBullet : public Projectile {
    KAVOX_COMPONENT(FlameBullet, Projectile)

  public:
    // The drawn flame, which sinks as the shot flies.
    engine::Ref<engine::Transform> flameObjectTranform;

    void Awake() override;
    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    // The flame is mirrored once, when it is fired, and never turned.
    void SetRotation() override {}
    void Update() override;
    bool ReflectProjectile(const ProjectileRayHit& hit) override;
    void HitUnits() override;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

class FlameShotgunProjectile : public Projectile {
    KAVOX_COMPONENT(FlameShotgunProjectile, Projectile)

  public:
    // How many kinds of flame puff the pellet drops, one picked at random each time.
    int flamePuffs = 3;
    engine::Vector3 lastPuffPos;
    std::vector<Unit*> alreadyHit;

    void CheckSpawnPoint() override {}
    void Start() override;
    void Update() override;
    void RunProjectile(float t_) override { Projectile::RunProjectile(t_); }
    void HitUnits() override;

  protected:
    void CreateEffects(bool, float, float, bool, engine::Vector3, engine::Vector3) override {}

  private:
    void Puff(float yOffset, float yVelocity);
};
