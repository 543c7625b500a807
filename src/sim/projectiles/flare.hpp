#pragma once
// A burning flare: it arcs under gravity trailing smoke (or fire), ricochets
// once off the first side wall it meets, and bursts into a small fire where it
// lands, hits a unit or burns out. The burst sets the ground about it alight,
// hurts the units at the spot and throws sparks, smoke and flames, once.

#include "projectiles/projectile.hpp"

enum class TrailType { None = 0, SmokeTrail = 1, FireTrail = 2, sparkTrail = 3, ColorTrail = 4 };

class Flare : public Projectile {
    KAVOX_COMPONENT(Flare, Projectile)

  public:
    float range = 4.0f;
    float hitUnitsSize = 7.0f;
    TrailType trailType = TrailType::SmokeTrail;
    bool hasBounced = false;
    float smokeCounter = 0.0f;
    float lastTrailX = 0.0f, lastTrailY = 0.0f;

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void Update() override;
    void RunProjectile(float t_) override;
    // A flare in flight leaves the background alone.
    void RunDamageBackground(float) override {}
    void Bounce(const ProjectileRayHit& hit) override;
    void HitUnits() override;
    virtual void RunSmokeTrail(float t_);

  protected:
    // The burst. The base's guard lets it happen once: the flare that hits
    // something and the call its owner sends at the end of its life burst the
    // same fire, not two.
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};
