#pragma once
// The guided warlock orb: it hunts the hero its warlock saw. While it sees him
// (always within 70 units, never from 160 or more, in between by the hero's
// line of sight) it homes on a point 12 above him with a slight wobble, and
// once within 70 it stops drifting sideways and sinks until it meets the
// floor, where its portal opens. Until it has seen him it follows a path
// towards him and stops against the walls it meets; after that it bounces off
// them. It only ever opens its portal on a floor. A hero who leaves the game
// leaves it flying at the last point it aimed at. In network play a copy of
// the owner's orb steers by nothing of its own: it flies the course the owner
// tells.

#include "enemies/hell/warlock.hpp"
#include "engine/math/vector.hpp"

class PathAgent;

class WarlockPortalProjectileGuided : public WarlockPortalProjectile {
    KAVOX_COMPONENT(WarlockPortalProjectileGuided, WarlockPortalProjectile)

  public:
    // How hard it steers, in units a second each second.
    float speed = 150.0f;
    float xWobbleCounter = 0.0f, yWobbleCounter = 0.0f;
    bool up = false, down = false, left = false, right = false, jump = false;
    engine::Ref<PathAgent> pa;
    bool couldEverSeeTarget = false, gotNearTarget = false;
    engine::Vector2 targetPoint{};
    float particleDelay = 0.0f;

    bool CanSeeTarget() const;
    void Start() override;
    void RunProjectile(float t_) override;
    void MeetSurface(float x_, float y_, engine::Vector2 n) override;
};

namespace hell_templates {
inline constexpr const char* kWarlockOrbGuided = "Warlock Portal Projectile Guided";
inline constexpr const char* kWarlockGuided = "Hell Warlock Guided";
}  // namespace hell_templates
