// What a shot meets: the checks at its spawn point, walls and barriers (with
// bouncing off and reflecting), blocks it damages, units, grenades, fragile
// objects, other shots and return zones. Hits go through the map's queries and
// the map controller, which apply the damage rules; the shot sends nothing.

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "objects/door_doodad.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_reflector.hpp"
#include "projectiles/return_zone.hpp"
#include "projectiles/thrown_weapon_looks.hpp"
#include "units/character_controller.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"

// ---- at the spawn point ----

void Projectile::CheckSpawnPoint() {
    // The result only decides on registration below; doodads, return zones, barriers, units and
    // fragile objects are tested even after a wall was found.
    const bool walls = CheckWallsAtSpawnPoint();
    // A shot fired from inside a doodad that stops shots (a sandbag, a wall of
    // crates) dies there, with no effects of its own.
    bool impenetrable = false;
    Map::DamageDoodads(damageInternal, damageType, x, y, xI, yI, projectileSize, playerNum,
                       &impenetrable, this);
    if (impenetrable) DestroyShot();
    if (!walls) RegisterProjectile();
    // Runs before the barrier and unit tests, which therefore see the changed speed and damage of
    // a shot a zone has just turned. A damageInternal of 10 becomes 32 here, and
    // TryHitUnitsAtSpawn then deals 64.
    CheckReturnZones();
    const float s = projectileSize, sigma = Sigma();
    bool barrier = false;
    if (horizontalProjectile && canReflect && playerNum >= 0) {
        // The ray starts two sizes behind the shot and is three long, so a barrier the muzzle
        // already pokes through is still met. RayAlongSpeed leaves its result in the shared
        // raycastHit, which ReflectProjectile is given below.
        barrier = RayAlongSpeed(x - 2.0f * s * sigma, y, 3.0f * s, barrierLayer);
    } else if (!horizontalProjectile) {
        barrier = RayAlongSpeed(x, y, s + startProjectileSpeed * t, barrierLayer);
    } else if (canReflect && playerNum < 0) {
        barrier = RayAlongSpeed(x - 2.0f * s * sigma, y, 3.0f * s, friendlyBarrierLayer);
        if (barrier) {
            // Set before the reflection: with a number that is no longer negative,
            // ReflectProjectile skips its test of the barrier's owner. Clearing firedBy keeps
            // later damage from being credited to the unit that fired.
            playerNum = 5;
            firedBy = nullptr;
        }
    }
    // A barrier takes precedence, so units at the spawn point are tested only when none was met.
    if (barrier)
        ReflectProjectile(raycastHit);
    else if (MeetsUnitsHere())
        TryHitUnitsAtSpawn();
    CheckSpawnPointFragile();
}

// Damages each ground object within 5 units of the spawn point, then ends the shot once after the
// loop, so that several touching blocks all take the hit but the effects are made a single time.
bool Projectile::CheckWallsAtSpawnPoint() {
    engine::GameObject* own = firedBy ? &firedBy->gameObject() : nullptr;
    bool damaged = false;
    for (engine::GameObject* go : Map::Collision().OverlapSphere({x, y, 0.0f}, 5.0f, groundLayer)) {
        // A firer whose own object lies on the ground layer must not be hit by its own shot.
        if (go == own) continue;
        ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
        damaged = true;
    }
    if (damaged) DestroyWithEffects();
    return damaged;
}

void Projectile::TryHitUnitsAtSpawn() {
    engine::Behaviour* spared = firedBy.get();
    // For this kind of firer the linked unit is spared in its place, while the firer is still
    // passed as the source. Without a firer the cast gives null and nothing changes.
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(spared); c && c->inseminatorUnit)
        spared = c->inseminatorUnit.get();
    // Shots with a playerNum of 0 or more search half their size around a point moved back by the
    // same amount: size 8 gives range 4, centred 4 behind. Others test the exact spawn point with
    // range 0.
    const float range = playerNum >= 0 ? projectileSize / 2.0f : 0.0f;
    if (MapUnitHits::HitUnits(firedBy.get(), spared, playerNum, 2 * damageInternal, damageType,
                              range, x - range * Sigma(), y, xI, yI, false, false))
        DestroyWithEffects();
}

// Fragile objects are damaged here without ending the shot.
void Projectile::CheckSpawnPointFragile() {
    for (engine::GameObject* go :
         Map::Collision().OverlapSphere({x, y, 0.0f}, 5.0f, fragileLayer)) {
        EffectFeedback::Get().ProjectilePuff(x, y);
        ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
    }
}

// ---- walls and barriers ----

bool Projectile::HitWalls() {
    // Barriers are tried before ground, and a reflection returns at once. The result says whether
    // a reflection was refused, not whether the shot survived: a shot ended by Bounce still yields
    // true.
    const float s = projectileSize, sigma = Sigma();
    if (horizontalProjectile && canReflect && playerNum >= 0 &&
        RayAlongSpeed(x - 2.0f * s * sigma, y, 3.0f * s, barrierLayer))
        return ReflectProjectile(raycastHit);
    const float reach = s + startProjectileSpeed * t;
    // The one path that can return false, since playerNum may still be negative when
    // ReflectProjectile looks at the barrier's owner.
    if (!horizontalProjectile && RayAlongSpeed(x, y, reach, barrierLayer))
        return ReflectProjectile(raycastHit);
    if (horizontalProjectile) {
        if (canReflect && playerNum < 0 &&
            RayAlongSpeed(x - 2.0f * s * sigma, y, 3.0f * s, friendlyBarrierLayer)) {
            playerNum = 5;
            firedBy = nullptr;
            return ReflectProjectile(raycastHit);
        }
        HitHorizontalWalls();
        return true;
    }
    // Neither the side nor canReflect is checked for shots that aren't horizontal, so a player's
    // own shot also takes number 5 and loses its firer.
    if (RayAlongSpeed(x, y, reach, friendlyBarrierLayer)) {
        playerNum = 5;
        firedBy = nullptr;
        return ReflectProjectile(raycastHit);
    }
    const float v = std::sqrt(xI * xI + yI * yI);
    // A shot standing still has no direction, and dividing by its speed would fail, so it skips
    // the ground test.
    if (v > 0.0f) {
        const float ux = xI / v, uy = yI / v;
        float d = 0.0f;
        if (RayAlongSpeed(x - ux * s, y - uy * s, 2.0f * s + v * t, groundLayer, &d) && d < v + s)
            Bounce(raycastHit);
    }
    return true;
}

void Projectile::HitHorizontalWalls() {
    // The distance travelled in this step is a. Rays start one size behind the centre, so d < a +
    // s means a wall less than a ahead of it. With xI 300, t 0.02 and size 4, a is 6 and walls
    // nearer than 10 along the ray count.
    const float a = std::abs(xI) * t, s = projectileSize, sigma = Sigma();
    float d = 0.0f;
    // A wide shot tests two lines half its size above and below the centre, and not the centre
    // itself.
    if (isWideProjectile) {
        // Both rays are cast: a wide shot can damage two blocks in one step.
        if (RayAlongSpeed(x - sigma * s, y + s / 2.0f, a + 2.0f * s, groundLayer, &d) && d < a + s)
            Bounce(raycastHit);
        if (RayAlongSpeed(x - sigma * s, y - s / 2.0f, a + 2.0f * s, groundLayer, &d) && d < a + s)
            Bounce(raycastHit);
        return;
    }
    if (RayAlongSpeed(x - sigma * s, y, a + 2.0f * s, groundLayer, &d) && d < a + s)
        Bounce(raycastHit);
}

// Despite its name this ends the shot: it damages the block, makes the effects 3 units off the
// surface and sets hasHit.
void Projectile::Bounce(const ProjectileRayHit& hit) {
    ProjectileApplyDamageToBlock(hit.object.get(), damageInternal, damageType, xI, yI);
    const engine::Vector3 p = hit.point + hit.normal * 3.0f;
    MakeEffects(true, p.x, p.y, true, hit.normal, hit.point);
    DestroyShot();
    hasHit = true;
}

// Turns the shot off a barrier, or returns false with nothing changed. Callers pass the shared
// raycastHit by reference, so another ray cast before the normal is read would alter hit.
bool Projectile::ReflectProjectile(const ProjectileRayHit& hit) {
    engine::GameObject* go = hit.object.get();
    Unit* owner = go ? go->GetComponentInParent<Unit>() : nullptr;
    if (playerNum < 0) {
        // An enemy shot turns only off a barrier that belongs to the players' side.
        if (!owner || owner->playerNum() < 0) return false;
        playerNum = 5;
    }
    const engine::Vector3 p = hit.point + hit.normal * 3.0f;
    MakeEffects(false, p.x, p.y, true, hit.normal, hit.point);
    // Sparks are only for show and use the non-deterministic generator. Drawing them from the
    // shot's own stream would shift the headings picked below.
    if (go && (go->CompareTag("Metal") || go->CompareTag("Boss")))
        EffectFeedback::Get().SuddenSparkShower(
            p.x, p.y, sparkCount / 2, 2.0f, 40.0f + 80.0f * NonDeterministicRandom::value(),
            hit.normal.x * (100.0f + 210.0f * NonDeterministicRandom::value()),
            120.0f * hit.normal.y + 350.0f * NonDeterministicRandom::value() - 60.0f, 0.2f);
    if (owner)
        MapUnitHits::KnockAndDamageUnit(firedBy.get(), owner, 0, damageType, 0.05f * xI, 15.0f,
                                        static_cast<int>(Sigma()), true);
    if (go)
        if (auto* reflector = go->GetComponent<ProjectileReflector>()) reflector->Reflect(this);
    // The new heading is drawn from the shot's own stream, so every peer turns
    // the shot alike.
    const engine::Vector3 n = hit.normal;
    // With normal (1, 0) and xI -300, xI becomes 210 and yI is drawn between -42 and 84.
    if (n.x > 0.3f) {
        xI = 0.7f * std::abs(xI);
        yI = SeededRange(-0.2f * xI, 0.4f * xI);
    }
    if (n.x < -0.3f) {
        xI = -0.7f * std::abs(xI);
        // xI is negative by now, so the signs are swapped to keep the lower bound first and give
        // the same upward-leaning range.
        yI = SeededRange(0.2f * xI, -0.4f * xI);
    }
    // The vertical tests build on the horizontal ones: a slanted normal of (0.7, 0.7) turns xI
    // -300 into 210 and then 273.
    if (n.y > 0.3f) {
        xI *= 1.3f;
        yI = 0.7f * std::abs(yI);
    }
    if (n.y < -0.3f) {
        xI *= 1.3f;
        yI = -0.7f * std::abs(yI);
    }
    MoveProjectile();
    SetRotation();
    // A weak shot leaves a barrier with at least 3 in both damage values; stronger ones keep
    // theirs.
    if (damage <= 2) damage = 3;
    if (damageInternal <= 2) damageInternal = 3;
    return true;
}

void Projectile::ProjectileApplyDamageToBlock(engine::GameObject* blockObject, int damage_,
                                              DamageType type, float forceX, float forceY) {
    if (!blockObject) return;
    // Damage is modified by the side the shot has now, so a reflected shot counts for its new
    // side.
    MapController::Damage_Networked(firedBy.get(), blockObject,
                                    MapUnitHits::GetModifiedDamage(damage_, playerNum), type,
                                    forceX, forceY, x, y);
}

// ---- units, grenades, fragile objects and other shots ----

void Projectile::HitUnits() {
    const float s = projectileSize;
    bool hit;
    if (!reversing) {
        hit =
            MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damageInternal,
                                  damageType, s, s / 2.0f, x, y, xI, yI, false, false, true, true);
    } else {
        // A turned shot names no unit to spare, and stands in as its own sender when the firer is
        // gone.
        engine::Behaviour* sender = firedBy ? firedBy.get() : this;
        hit = MapUnitHits::HitLivingUnits(sender, playerNum, damageInternal, damageType, s,
                                          s / 2.0f, x, y, xI, yI, false, false, true, false);
    }
    if (hit) DestroyWithEffects();
}

// ---- background doodads, scenery and wildlife ----

void Projectile::RunDamageBackground(float t_) {
    // After one damaged doodad this whole step stops for good, scenery included.
    if (damagedBackground) return;
    damageBackgroundCounter += t_;
    if (damageBackgroundCounter <= 0.0f) return;
    // At a steady frame time the test runs every other frame.
    damageBackgroundCounter -= 2.0f * t_;
    bool impenetrable = false;
    if (Map::DamageDoodads(damageInternal, damageType, x, y, xI, yI, projectileSize, playerNum,
                           &impenetrable, this)) {
        if (impenetrable) DestroyShot();
        damagedBackground = true;
        thrown_weapon_looks::FlickPuff(x, y);
    }
    // The delay is taken from the shared counter, so doodad tests wait for it too.
    if (affectScenery && Map::PassThroughScenery(x, y, xI, yI) && TakesSceneryDelay())
        damageBackgroundCounter -= 0.33f;
}

void Projectile::HitWildLife() {
    Map::HurtWildLife(x, y, projectileSize / 2.0f);
}

void Projectile::HitGrenades() {
    if (!canHitGrenades) return;
    float gx = 0.0f, gy = 0.0f;
    if (!MapProjectileQueries::HitGrenades(this, projectileSize, x, y, xI, yI, gx, gy)) return;
    MakeEffects(false, x, y, false, {}, {});
    // The sparks start midway between shot and grenade and fly back against the shot's heading.
    MakeSparkShower((x + gx) / 2.0f, (y + gy) / 2.0f, -125.0f * Sigma(), yI);
    Death();
}

void Projectile::MakeSparkShower(float xPos, float yPos, float showerXI, float showerYI) {
    EffectFeedback::Get().SuddenSparkShower(
        xPos, yPos, sparkCount / 2, 2.0f, 40.0f + 80.0f * NonDeterministicRandom::value(),
        (0.7f + 0.5f * NonDeterministicRandom::value()) * showerXI,
        350.0f * NonDeterministicRandom::value() - 60.0f + showerYI, 0.2f);
}

void Projectile::HitFragile() {
    const float s = projectileSize;
    // The ray covers one size behind to one size ahead. Anything but a door is damaged and passed
    // through.
    if (!RayAlongSpeed(x - Sigma() * s, y, 2.0f * s, fragileLayer)) return;
    EffectFeedback::Get().ProjectilePuff(raycastHit.point.x, raycastHit.point.y);
    engine::GameObject* go = raycastHit.object.get();
    ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
    // A door takes the shot's damage a second time and stops it.
    if (go && go->GetComponent<DoorDoodad>()) Bounce(raycastHit);
}

void Projectile::HitProjectiles() {
    if (MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize,
                                             x, y, xI, yI, 0.1f))
        DestroyWithEffects();
}

// ---- return zones ----

bool Projectile::CheckReturnZones() {
    // While a zone is set no other can catch the shot, so its damage isn't raised again.
    if (zone) return false;
    ProjectileReturnZone* found = nullptr;
    // Starts as the present firer, so the shot keeps it if the query names no other.
    engine::Behaviour* newFirer = firedBy.get();
    if (!ProjectileController::CheckReturnZone(x, y, playerNum, found, newFirer)) return false;
    firedBy = newFirer;
    zone = found;
    ReverseProjectile();
    return true;
}

void Projectile::ReverseProjectile() {
    CheckFriendlyFireMaterial();
    heldDelay = 0.333f * random->value();
    // The return speed is stored before the slowdown: xI 300 gives reverseXI -300, while the shot
    // drifts on at 210.
    reverseXI = -xI;
    reverseYI = -yI;
    damage += 12;
    damageInternal = 2 * damageInternal + 12;
    xI *= 0.7f;
    yI *= 0.7f;
    reversing = true;
    life += 0.6f;
}

bool Projectile::IsHeldByZone() {
    // The random delay can outlast the zone, so shots caught together don't all fly back at once.
    return (reversing && zone && zone->life > 0.0f) || heldDelay > 0.0f;
}

void Projectile::RunReversing() {
    if (heldDelay > 0.0f) heldDelay -= t;
    const auto toward = [](float from, float to, float f) {
        // The clamp stops a long frame from overshooting: at t 0.1 the factor 1.2 becomes 1, and
        // the speed lands exactly on its target.
        return from + (to - from) * std::clamp(f, 0.0f, 1.0f);
    };
    if (IsHeldByZone()) {
        // At t 0.02 a held shot loses 24% of its speed each step, 210 falling to 159.6; once
        // released it closes 18% of the gap to the return speed.
        xI = toward(xI, 0.0f, 12.0f * t);
        yI = toward(yI, 0.0f, 12.0f * t);
        life += 1.5f * t;
    } else {
        xI = toward(xI, reverseXI, 9.0f * t);
        yI = toward(yI, reverseYI, 9.0f * t);
        life += 0.5f * t;
    }
}
