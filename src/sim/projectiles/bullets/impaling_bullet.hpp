#pragma once
// A heavy hero bolt that skewers the first light enemy it meets and carries
// him along, blinded, for at most a sixth of a second more, until he is torn
// off (by a wall, say) or the bolt ends; then he is thrown on at three times
// the bolt's speed and takes its damage. A heavy unit takes double damage and
// stops the bolt instead.

#include "projectiles/bullets/hit_list.hpp"
#include "projectiles/projectile.hpp"

class Unit;

class BulletAndrevo2 : public Projectile {
    KAVOX_COMPONENT(BulletAndrevo2, Projectile)

  public:
    int penetrateCount = 0;
    int maxWallPenetrations = 2;
    int wallPenetrateCount = 0;
    bool penetrateWalls = false;
    // The unit on the bolt (at most one).
    HitList<Unit> hitUnits;
    bool sparkShowerOnImpact = false;

    void OnDestroy() override;
    void TryHitUnitsAtSpawn() override { HitUnits(); }
    void Update() override;
    void MoveProjectile() override;
    void Bounce(const ProjectileRayHit& hit) override;
    void HitUnits() override;
    void HitProjectiles() override;
    // Lets go of every unit on the bolt, with the push and the damage.
    void UnimpaleUnits();

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;

  private:
    void Release(Unit& u);
};
