#pragma once
// A thrown spear: it skewers light units as the machete does but never lets
// them go in flight. It breaks through one layer of terrain and sticks in the
// next wall, or in a heavy unit it hits; then it kills everything it carries,
// becomes a platform fixed to what it hit, and removes other stuck spears
// close by. It stays until what holds it goes away.

#include "engine/physics/collider.hpp"
#include "projectiles/machete.hpp"

class XandruSpear : public JeskanMachete {
    KAVOX_COMPONENT(XandruSpear, JeskanMachete)

  public:
    bool stuckInPlace = false;
    int groundLayersCrushLeft = 1;
    float hitGroundOffset = 5.0f;
    engine::Ref<engine::Collider> platformCollider;

    void Awake() override;
    void OnDisable() override;
    void Bounce(const ProjectileRayHit& hit) override;
    void HitProjectiles() override;
    void Death() override;
    void HitUnits() override;
    void CheckUnimpaleUnits() override {}
    void RunProjectile(float t_) override;
    void HitHorizontalWalls() override;
    void Stick(engine::Transform* trans, engine::Vector3 point);
    void DestroyNearBySpears(engine::Vector3 around);

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;

  private:
    bool dying_ = false;
};
