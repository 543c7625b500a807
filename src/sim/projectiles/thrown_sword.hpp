#pragma once
// The sword a hero throws: it flies level and fast while spinning, cutting
// every unit it passes for a fifth of a second and turning enemy shots, then
// drops under gravity. On a wall or the floor it sticks by its tip, quivering,
// or tumbles and bounces as a loose body. It never runs out: it stays in the
// level until its thrower walks over it and takes it back. The owner spawns it
// on every peer and each peer flies its own copy; the return arrives both from
// each peer's own touch test and from the owner's call, whichever comes first.

#include <vector>

#include "projectiles/projectile.hpp"

class Unit;

// What a loose sword bounces and slides like.
struct SwordPhysicMaterial {
    float bounciness = 0.35f;
    float friction = 0.6f;
};

class HaldornSword : public Projectile {
    KAVOX_COMPONENT(HaldornSword, Projectile)

  public:
    SwordPhysicMaterial physicMaterial;
    float hitUnitsDelay = 0.0f;
    bool dropping = false;
    float collectDelayTime = 1.0f;
    bool stuck = false;
    float dropDelay = 0.2f;
    float rotationSpeed = 2100.0f;
    bool isPhysicsControlled = false;
    float oscillateCounter = 0.0f;
    float bounceVolumeM = 0.25f;
    float heightOffGround = 4.0f;
    float oscillatingAmount = 0.0f;
    std::vector<Unit*> alreadyHit;

    // The loose body's own motion (units and degrees per second).
    engine::Vector2 bodyVelocity;
    float bodyAngularVelocity = 0.0f;

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void CheckSpawnPoint() override;
    void SetPosition() override;
    using Projectile::SetPosition;
    void Update() override;
    // The sword has no life time and outlives every end of other shots.
    void RunLife() override {}
    void Death() override {}
    void RunProjectile(float t_) override;
    void MoveProjectile() override;
    void HitWildLife() override {}
    bool HitWalls() override;
    void Bounce(const ProjectileRayHit& hit) override;
    void HitUnits() override;
    void HitProjectiles() override;
    virtual void ApplyGravity();

    void StartDropping();
    void CheckReturnSword();
    void PlayBounceSound();
    void CheckStuck();
    void CheckUnstuck();
    void SwitchToPhysicsObject(bool horizontalHit, bool wasStuck);
    // Remote call from the sword's owner, and the local touch: the thrower
    // takes the sword back. A sword already gone receives nothing.
    void TryReturnRPC();
    static HaldornSword* TryReturnRPC(HaldornSword* sword);
    void ReturnSword();
    // The thrower touched the sword on this peer: it goes back here, and the
    // owner's peer tells the others.
    void ReturnToThrower();

    // The tip, 11 units behind the sword's centre along its blade.
    engine::Vector3 Tip() const;

  private:
    void Deflect();
    void RunBody(float t_);
    bool GroundAt(engine::Vector3 p, float radius) const;
};
