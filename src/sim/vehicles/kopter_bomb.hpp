#pragma once
// A helicopter's bomb: dropped from the rack with the helicopter's drift, it
// falls under gravity, tumbling nose down, and bursts where it meets the
// ground, a unit or a shot. Made on every peer from the helicopter's own drop
// ticks, so each peer's copy bursts alike.

#include "projectiles/rockets/rocket.hpp"

class KopterBomb : public Rocket {
    KAVOX_COMPONENT(KopterBomb, Rocket)

  public:
    float gravity = 420.0f;
    KopterBomb();
    void MoveProjectile() override;
    // It falls past its own helicopter and the door under it unharmed.
    void HitUnits() override;

  protected:
    // Every peer's bomb bursts alike: each deals its blast on its own peer.
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

namespace air_templates {
inline constexpr const char* kKopterBomb = "Kopter Bomb";
inline constexpr const char* kKopterBombBack = "Kopter Bomb Back";
}  // namespace air_templates
