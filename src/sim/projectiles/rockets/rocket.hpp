#pragma once
// The exploding shot: it flies as a shot and, where it ends (a wall, a unit, a
// barrier it will not bounce off, being shot down, its life), blasts the ground,
// the units and the shots around it. The damage is dealt only on the peer that
// owns the rocket, or, for a rocket of an owner's word, by every copy through
// the damage rules; every peer that runs the blast shows it. For half a second
// after launch the shooter is spared by its hits and named as their sender.
// A copy made as its owner's late word arrives starts where the owner's rocket
// stands by then.

#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"

namespace engine {
class ParticleSystem;
}

enum class TrailType : int {
    None = 0,
    SmokeTrail = 1,
    FireTrail = 2,
    sparkTrail = 3,
    ColorTrail = 4
};

class Rocket : public Projectile {
    KAVOX_COMPONENT(Rocket, Projectile)

  public:
    float range = 28.0f;
    float blastForce = 20.0f;
    float blastForceExtraY = 300.0f;
    TrailType trailType = TrailType::SmokeTrail;
    bool isHeavy = false, isHuge = false, isMassive = false;
    bool ignoreLargeObjectLayer = false;
    bool dontForgetFiredBy = false;
    float hurtCounter = 0.0f;
    float forgetFiredByCounter = 0.5f;
    float smokeCounter = 0.0f;
    float lastTrailX = 0.0f, lastTrailY = 0.0f;
    // Smoke puffs made so far (one per 0.0334 s at most).
    int smokePuffs = 0;
    // The fire trail's particles (the smoke trail's puffs are the level's small
    // smoke, made by the effects), which die out on their own after the rocket.
    engine::Ref<engine::ParticleSystem> trailParticles;

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void CheckSpawnPoint() override;
    void RegisterProjectile() override;
    void ReverseProjectile() override;
    // A rocket never bounces off a barrier: it blows up where it is.
    bool ReflectProjectile(const ProjectileRayHit& hit) override;
    void MakeSparkShower(float, float, float, float) override {}
    void Damage(int damage_, DamageType type, float xI_, float yI_, float damageDelay,
                int newPlayerNum) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual void RunSmokeTrail(float t_);

  protected:
    // The blast: damage on the owner's peer, the look on every peer.
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
    // A heavy rocket's blast muffles the sound for a moment and flashes the
    // screen hot, at the rocket.
    void HeavyBlastLooks();

  private:
    ProjectileController::ArrivalCatchUp arrival;
};
