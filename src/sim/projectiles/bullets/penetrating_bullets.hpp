#pragma once
// Fast hero shots that pass through several units before they stop: the
// piercing rifle bullet (also the base of the hand-steered bullet, the teleport
// marker and the guided bullet), the shoulder cannon's plasma bolt and the wide
// shock wave. Each takes three short steps a frame (the wave one) so that no
// unit is skipped, keeps a list of the units it hit so each is hit once, and
// loses a point of damage with every unit it passes.

#include "engine/render/sprite_sm.hpp"
#include "projectiles/bullets/hit_list.hpp"
#include "projectiles/projectile.hpp"

class Unit;

class BulletCoravel : public Projectile {
    KAVOX_COMPONENT(BulletCoravel, Projectile)

  public:
    int maxPenetrations = 3;
    int penetrateCount = 0;
    int maxWallPenetrations = 2;
    int wallPenetrateCount = 0;
    int damageReductionPerHit = 1;
    bool penetrateWalls = false;
    HitList<Unit> hitUnits;
    bool sparkShowerOnImpact = false;
    // The reverse of other shots: only a fading one waits after scenery.
    bool TakesSceneryDelay() const override { return fadeDamage; }

    // What a synced one sends (the guided bullet, the hand-flown bullet and
    // the teleport marker, each steered on its owner's peer): its place and
    // speed, which the others' copies take.
    engine::Vector2 SyncPosition() const { return {x, y}; }
    void SetSyncPosition(engine::Vector2 v);
    engine::Vector2 SyncVelocity() const { return {xI, yI}; }
    void SetSyncVelocity(engine::Vector2 v);

    void Awake() override;
    void Update() override;
    void CheckSpawnPoint() override;
    void Bounce(const ProjectileRayHit& hit) override;
    void HitUnits() override;
    void HitProjectiles() override;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
    // The three steps and the life of a frame; true when the shot lives on.
    bool RunPiercingFrame();
    // The shot is gone (its object goes at the end of the frame).
    bool Gone() const { return gameObject().IsDestroyRequested(); }
    // The spawn test of the wall around the muzzle: true when the shot flies on.
    bool SpawnWallTest(bool alwaysStopInWall);
};

class BulletXandruShoulderCannon : public Projectile {
    KAVOX_COMPONENT(BulletXandruShoulderCannon, Projectile)

  public:
    int maxPenetrations = 3;
    int penetrateCount = 0;
    int maxWallPenetrations = 2;
    int wallPenetrateCount = 0;
    bool penetrateWalls = false;
    HitList<Unit> hitUnits;
    bool sparkShowerOnImpact = false;

    void Awake() override;
    void Update() override;
    void CheckSpawnPoint() override;
    void Bounce(const ProjectileRayHit& hit) override;
    void HitUnits() override;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

class BulletShockWave : public Projectile {
    KAVOX_COMPONENT(BulletShockWave, Projectile)

  public:
    int maxPenetrations = 9;
    int penetrateCount = 0;
    HitList<Unit> hitUnits;
    engine::Color startColor = engine::Color::white();
    engine::Color endColor = engine::Color::white();
    engine::Ref<engine::SpriteSM> sprite;

    void Awake() override;
    void CheckSpawnPoint() override;
    void RunLife() override;
    void HitUnits() override;
    void HitProjectiles() override;
    // The blend of the wave's colour at its current life.
    engine::Color CurrentColor() const;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};
