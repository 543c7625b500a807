#pragma once
// The fireball: a burning ball that bores through terrain, crushing every block
// it touches, for a fixed number of frames of contact, and then explodes. It
// also explodes when it hits a unit, when its life runs out and whenever it is
// removed by anything else. Its explosion breaks the ground and knocks the units
// round it, and by the ball's seeded draw sets the units and the ground round it
// on fire. After `dropAfterTime` of straight flight it sags and slows.
//
// The bombardment's fireball (FireballBombardment) draws a warning line from its
// start along its flight, growing until it meets ground, where a cross marks the
// impact; the line then fades. It moves in three sub-steps a frame and may speed
// up as it flies. A scripted bombardment's fireball flag fires it.
//
// Every peer runs its own copy of a fireball and makes its explosion itself, the
// fire included (each peer burns its own copy of the ground); the fire decision
// is drawn from the ball's seed, which every peer's copy shares.

#include "engine/engine.hpp"
#include "objects/live_count.hpp"
#include "projectiles/projectile.hpp"

namespace engine {
class LineRenderer;
}
class BombardmentCross;

class FireBall : public Projectile {
    KAVOX_COMPONENT(FireBall, Projectile)

  public:
    int wallsToCrush = 8;
    bool burnAround = true;
    float burnAroundChance = 1.0f;
    bool explodeAtDeath = true;
    float explosionRange = 32.0f;
    float burnRange = 41.0f;
    bool flameTrail = true;
    float flameCounter = 0.0f;
    float flameRate = 0.01667f;
    float dropAfterTime = 100.0f;
    float trailZOffset = 0.0f;
    // Large objects count as terrain; when false only the "Ground" layer does,
    // and the ball makes no checks where it spawns.
    bool hitLargeObjects = true;
    int groundDamage = 15;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void CheckSpawnPoint() override;
    bool CheckWallsAtSpawnPoint() override;
    void RunProjectile(float t_) override;
    bool HitWalls() override;
    void HitUnits() override;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

class FireballBombardment : public FireBall {
    KAVOX_COMPONENT(FireballBombardment, FireBall)

  public:
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<BombardmentCross> cross;
    engine::Vector3 lineDirection, lineDirectionNorm, lineOrigin;
    float lineM = 0.0f;
    bool runningLine = true;
    float lineFadeTime = 0.3333f;
    float lineFadeSpeed = 3.0f;
    float accelerationSpeed = 0.0f;
    float lineGrowSpeed = 2.0f;
    float lineZ = 1.0f;

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    // Exactly where it is: a falling ball is drawn without rounding.
    void SetPosition() override;
    using Projectile::SetPosition;
    void Update() override;
    void RunLine(float t_);

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;

  private:
    LiveCount<FireballBombardment> live_;
};

namespace fireball {
inline constexpr const char* kTemplate = "Fireball";
inline constexpr const char* kBombardmentTemplate = "Fireball Bombardment";
}  // namespace fireball
