/*
 * Adapts the ordinary tank to a hull that is wider and taller, and leaves the rest to the Tank
 * base. Start fixes the health once, and GetHealthPercentage measures against that value.
 * GetGroundHeight refreshes the six ground probes, then lets the standing check break the ground
 * when too few of them find support. Driving goes through ConstrainToBlocks, which may shorten or
 * reverse the step while crushing what blocks it. Damage runs the base first and then holds the
 * turret to the hull's remaining health.
 */
#include "vehicles/big_tank.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "units/unit_hits.hpp"
#include "vehicles/tank_weapons.hpp"

KAVOX_REGISTER(TankBig) {}

TankBig::TankBig() {
    health = 100;
}

void TankBig::AddVektalityFor(int damage, int& count) {
    count += damage;
    StatisticsController::AddVektality(count / 5);
    count -= count / 5;
}

void TankBig::Start() {
    Tank::Start();
    width = 24.0f;
    height = 20.0f;
    const int alive = HeroController::GetPlayersAliveCount();
    if (alive > 1) {
        // The fraction dropped (a hair added so that 1.66 of 100 is 166).
        const float factor = static_cast<float>(alive - 1) * 0.33f + 1.0f;
        health = static_cast<int>(static_cast<float>(health) * factor + 1e-3f);
    }
    // Taken after the scaling, so the tank starts at a full share of 1 however many heroes are
    // alive. Heroes who arrive later do not change it.
    maxHealth = health;
}

float TankBig::GetHealthPercentage() const {
    // Covers a tank with no maximum yet, and avoids dividing by zero.
    if (maxHealth <= 0) return health > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.0f, 1.0f);
}

// ---- the ground under it ----

void TankBig::GetGroundHeight() {
    // Cleared before probing, so ground found on an earlier call cannot count as support in the
    // check below.
    farLeftGround = farRightGround = false;
    leftGround = rightGround = midLeftGround = midRightGround = false;
    groundHeight = -200.0f;
    RayDown(x + 40.0f, raycastHitFarRight, farRightGround);
    RayDown(x - 40.0f, raycastHitFarLeft, farLeftGround);
    RayDown(x - 8.0f, raycastHitMidLeft, midLeftGround);
    RayDown(x + 8.0f, raycastHitMidRight, midRightGround);
    RayDown(x + 24.0f, raycastHitRight, rightGround);
    RayDown(x - 24.0f, raycastHitLeft, leftGround);
    if (!Map::State().isEditing) CheckCrushGroundWhenStanding();
}

void TankBig::CheckCrushGroundWhenStanding() {
    // Each probe without ground adds one, and three of the six are enough. A tank with its left
    // half over a ledge misses far left, left and mid left, so the ground still holding it is
    // broken; two misses are tolerated.
    const int missing = !farLeftGround + !farRightGround + !leftGround + !rightGround +
                        !midLeftGround + !midRightGround;
    if (missing > 2) DamageGroundBelow(true);
}

void TankBig::DamageGroundBelow(bool forced) {
    // Copied before the base call, so the outer probes act on the hits found by GetGroundHeight
    // whatever the base does to the members.
    const engine::RaycastHit farL = raycastHitFarLeft, farR = raycastHitFarRight;
    const bool hadL = farLeftGround, hadR = farRightGround;
    Tank::DamageGroundBelow(forced);
    if (!forced) return;
    // The outer probes break their ground at once, from the first frame.
    for (auto [had, hit] : {std::pair{hadL, &farL}, std::pair{hadR, &farR}}) {
        if (!had || !hit->collider) continue;
        hit->gameObject().SendMessage(
            "Damage", DamageObject(5, DamageType::Crush, 0.0f, 0.0f, x, y, nullptr));
    }
}

// ---- walls ahead ----

void TankBig::ConstrainToBlocks(int direction, float& xIT) {
    if (xIT == 0.0f || direction == 0) return;
    const float origin = x - 8.0f * direction;
    bool shortened = false;
    for (float h : {86.0f, 70.0f, 54.0f, 38.0f, 22.0f, 8.0f}) {
        // Rays go from the top down, and only the first that counts may change the step; those
        // below it get `updateX` false.
        const bool wall =
            ConstrainToBlockX(xIT, origin, y + h, direction, 54.0f, 46.0f, true, !shortened);
        shortened = shortened || wall;
    }
}

bool TankBig::ConstrainToBlockX(float& xIT, float xOrigin, float yOrigin, int direction,
                                float distance, float distanceStop, bool damage, bool updateX) {
    if (xIT == 0.0f) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({xOrigin, yOrigin, 0.0f},
                                  {static_cast<float>(direction), 0.0f, 0.0f}, hit, distance,
                                  groundLayer))
        return false;
    raycastHit = hit;
    bool counts = false;
    if (direction > 0 && hit.point.x < x + distanceStop + xIT) {
        counts = true;
        // The new step lands the tank exactly 46 from the wall, even if that means backing up: at
        // x 100 with a wall at 140, a step of 2 becomes 140 - 146 = -6.
        if (updateX) xIT = hit.point.x - (x + distanceStop);
    } else if (direction < 0 && hit.point.x > x - distanceStop + xIT) {
        counts = true;
        if (updateX) xIT = hit.point.x - (x - distanceStop);
    }
    if (counts && damage && hit.collider)
        hit.gameObject().SendMessage("Damage",
                                     DamageObject(5, DamageType::Crush, 0.0f, 0.0f, x, y, nullptr));
    return counts;
}

// ---- crushing, damage ----

void TankBig::HitUnits() {
    MapUnitHits::HitUnits(this, 20, DamageType::Crush, 30.0f, 2.0f, x - 8.0f, y - 8.0f, 0.0f, yI,
                          true, false);
}

void TankBig::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                     engine::Behaviour* damageSender, float hitX, float hitY) {
    // Runs before the base takes the health off, so the killing blow still earns points while hits
    // on a dead hull earn none.
    if (health > 0) AddVektalityFor(damage, damageVektalityCount);
    Tank::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // The turret is only ever lowered: with the hull at 70 a gun of 60 keeps its health, with the
    // hull at 45 it drops to 45.
    if (health > 0 && weapon && weapon->health > health) weapon->health = health;
}
