#pragma once
// A thrown machete that spins and skewers the light units it passes, carrying
// up to three at a time; one that slides off is let go with a last wound, and
// a heavy unit stops it. A super machete moves in three steps a frame and
// leaves a trail of afterimages. The falling knife is the same blade under
// strong gravity, its point along its arc, breaking blocks for two.

#include <vector>

#include "projectiles/projectile.hpp"

class Unit;

class JeskanMachete : public Projectile {
    KAVOX_COMPONENT(JeskanMachete, Projectile)

  public:
    int maxPenetrations = 3;
    int penetrationsCount = 0;
    bool superMachete = false;
    float trailDist = 12.0f;
    int unimpalementDamage = 8;
    bool stunOnHit = true;
    float rotationSpeed = 0.0f;
    // The units carried, by index (a gone unit leaves an empty entry).
    std::vector<engine::Ref<Unit>> hitUnits;
    engine::Vector3 lastTrailPos;
    // Afterimages left by a super machete, for the looks and the tests.
    int afterimages = 0;

    void TryHitUnitsAtSpawn() override { HitUnits(); }
    void Start() override;
    void Update() override;
    void MoveProjectile() override;
    void DeregisterProjectile() override;
    void HitUnits() override;
    virtual void CheckUnimpaleUnits();
    void RunTrail();
    void ClearHitUnits();

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
    // Skewers a light unit: carried ahead of the blade, its life grown by `lifeGain`.
    void Skewer(Unit& u, float lifeGain);
    void Release(Unit& u);
    // The first living unit in reach that the blade does not carry.
    Unit* NextUnit();
    bool madeRayEffects = false;
};

class FalvorenSpecialKnife : public JeskanMachete {
    KAVOX_COMPONENT(FalvorenSpecialKnife, JeskanMachete)

  public:
    void RunProjectile(float t_) override;
    void SetRotation() override { Projectile::SetRotation(); }
    void ProjectileApplyDamageToBlock(engine::GameObject* blockObject, int damage_, DamageType type,
                                      float forceX, float forceY) override;
};
