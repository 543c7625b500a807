#pragma once
// The thrown cutting ring: it speeds up to its top speed, spins, ricochets off
// walls (a steep hit on a side wall or a flat one on a floor trades some of one
// speed for the other), cuts through units (each once between two bounces),
// frightens the units near it and homes back to its thrower, who catches it.
// It never runs out of life. Out of its owner's view it hides, and a moment
// later flies back in from a clear direction 500 units from the thrower.
//
// Every peer flies its own copy from the owner's one throw. What the owner's
// camera sees is the owner's alone: the owner decides when the ring hides and
// where it comes back in, and tells the other copies.

#include <vector>

#include "engine/engine.hpp"
#include "projectiles/projectile.hpp"

class Unit;

class Chakram : public Projectile {
    KAVOX_COMPONENT(Chakram, Projectile)

  public:
    float offScreenReturnDelay = 1.5f;
    float startingSpeed = 160.0f;
    float maxSpeed = 260.0f;
    float acceleration = 240.0f;
    float returningTargettingSpeed = 3.0f;
    float spinSpeed = 1440.0f;
    bool causePanic = true;
    float panicRadius = 32.0f;
    int bouncesToReturn = 3;
    engine::Color trailColor{1.0f, 0.85f, 0.45f, 1.0f};
    float currentSpeed = 0.0f;
    float rotationAngle = 0.0f;
    int bounceCount = 0;
    bool isReturning = false;
    bool isReturningFromOffScreen = false;
    bool canBeCaught = false;
    int bloodiness = 0;
    float bounceEffectCooldown = 0.0f;
    std::vector<Unit*> alreadyHitUnits;
    float offScreenReturnCooldown = 0.0f;
    bool hasPlayedReturnSwooshSound = false;
    float lastTrailX = 0.0f, lastTrailY = 0.0f, lastTrailAlphaM = 0.1f;
    int trailDrawDelay = 0;
    engine::Ref<engine::Behaviour> createdTrail;
    float lastHitUnitTime = -1.0f;
    bool applyCurve = false;

    void Awake() override;
    void Update() override;
    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    bool CheckWallsAtSpawnPoint() override;
    void TryHitUnitsAtSpawn() override;
    void SetRotation() override;
    void SetPosition() override;
    using Projectile::SetPosition;
    void RunLife() override;
    void RunProjectile(float t_) override;
    void Bounce(const ProjectileRayHit& hit) override;
    void HitUnits() override;
    void HitProjectiles() override;

    void RunTrail();
    void ResetTrail();
    void Hide();
    void Show();
    bool TryReturnFromOffScreen(engine::Behaviour* thrower);
    void RunChakramCatch();
    void Richochet(const ProjectileRayHit& hit);

    // The owner's word to the other copies: the ring left the owner's view here.
    void HideRPC(float atX, float atY);
    // ... and flies back in from here, at this speed.
    void ReturnFromOffScreenRPC(float atX, float atY, float newXI, float newYI);

  private:
    bool Hidden() const { return offScreenReturnCooldown > 0.0f; }
    void PlayClip(const char* clip, float volume);
};

namespace chakram {
// The ring's template, made over the network.
inline constexpr const char* kTemplate = "Chakram";
}  // namespace chakram
