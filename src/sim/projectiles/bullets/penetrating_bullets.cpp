// The piercing rifle bullet, the shoulder cannon's plasma bolt and the shock
// wave: their short steps, their lists of units hit, their spawn tests and the
// walls they may pass.

#include "projectiles/bullets/penetrating_bullets.hpp"

#include <algorithm>

#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/bullets/bullet_looks.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"

namespace {
// Moves fast shots in short steps and settles what each may pass. For the bullet and the plasma
// bolt this caps one of three steps, so a 0.2 second frame flies only about 0.1 seconds instead of
// leaping over units. CheckSpawnPoint deals with walls and units at the muzzle; later, HitUnits
// and Bounce count what was passed and end the shot at its limit. Each HitUnits hands the map the
// list from Current and must call Keep afterwards, or the new entries are lost.
constexpr float kMaxStep = 0.0334f;
}

// ---- the piercing bullet ----

void BulletCoravel::SetSyncPosition(engine::Vector2 v) {
    // SetXY changes the coordinates and SetPosition then brings the object to them, so a copy does
    // not wait for its next move.
    SetXY(v.x, v.y);
    SetPosition();
}

void BulletCoravel::SetSyncVelocity(engine::Vector2 v) {
    xI = v.x;
    yI = v.y;
}

void BulletCoravel::Awake() {
    Projectile::Awake();
    hitUnits.Clear();
}

// The return value tells derived shots whether they may go on with their own steering this frame.
bool BulletCoravel::RunPiercingFrame() {
    // At a frame time of 0.0167 each step is about 0.0055 seconds, and life is then charged for
    // three of them.
    t = std::clamp(engine::Time::deltaTime() * 0.33f, 0.0f, kMaxStep);
    for (int i = 0; i < 3 && !Gone(); ++i) RunProjectile(t);
    // A step has already ended the shot, so the closing effects below are not made a second time.
    if (Gone()) return false;
    life -= 3.0f * t;
    if (life > 0.0f) return true;
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    DestroyShot();
    return false;
}

void BulletCoravel::Update() {
    RunPiercingFrame();
}

// Looks for ground within 5 of the muzzle. Open air registers the shot; otherwise every block
// found is damaged, and the shot goes on only if it passes walls and alwaysStopInWall is false. A
// stopped shot is not registered.
bool BulletCoravel::SpawnWallTest(bool alwaysStopInWall) {
    const auto walls = Map::Collision().OverlapSphere({x, y, 0.0f}, 5.0f, groundLayer);
    if (walls.empty()) {
        RegisterProjectile();
        return true;
    }
    MakeEffects(false, x, y, false, {}, {});
    for (engine::GameObject* go : walls)
        ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
    if (penetrateWalls && !alwaysStopInWall) {
        // Starting in a wall uses up one pass: with a limit of 2, Bounce lets the shot through
        // only one more.
        ++wallPenetrateCount;
        RegisterProjectile();
        return true;
    }
    DestroyShot();
    return false;
}

void BulletCoravel::CheckSpawnPoint() {
    // The result is dropped on purpose of the order below: a shot stopped by the wall still
    // strikes units at the muzzle, at double damage.
    SpawnWallTest(false);
    // Shifts the test back without moving its front. With a size of 8 and Sigma() 1 it reaches 12
    // from a centre 4 behind, so from 16 behind to 8 ahead. A negative playerNum gets no such
    // shift.
    const float half = playerNum >= 0 ? projectileSize / 2.0f : 0.0f;
    if (MapUnitHits::HitUnits(firedBy.get(), this, playerNum, 2 * damageInternal, damageType,
                              projectileSize + half, x - half * Sigma(), y, xI, yI, true, false))
        MakeEffects(false, x, y, false, {}, {});
}

void BulletCoravel::HitUnits() {
    auto& list = hitUnits.Current();
    const bool hit =
        MapUnitHits::HitUnits(firedBy.get(), playerNum, damageInternal, damageType, 8.0f, x, y, xI,
                              yI, false, false, true, list, false, true);
    // Must follow the pass directly: another Current call would rebuild the list from the held
    // entries and drop the units just added.
    hitUnits.Keep();
    if (!hit) return;
    MakeEffects(false, x, y, false, {}, {});
    bullet_looks::Pierced(x, y);
    // Counts passes that hit, so two units struck in one step use up one penetration.
    if (++penetrateCount >= maxPenetrations) DestroyShot();
    // Lowered after the hit, so the first target takes the full amount: 10, then 9, then 8 with
    // the default reduction and limit.
    damageInternal -= damageReductionPerHit;
}

void BulletCoravel::HitProjectiles() {
    if (MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize,
                                             x, y, xI, yI, 0.1f))
        MakeEffects(false, x, y, false, {}, {});
}

void BulletCoravel::Bounce(const ProjectileRayHit& hit) {
    // Effects start 3 off the surface: a hit at x 100 with a normal of -1 along x puts them at 97.
    const engine::Vector3 p = hit.point + hit.normal * 3.0f;
    MakeEffects(true, p.x, p.y, true, hit.normal, hit.point);
    ProjectileApplyDamageToBlock(hit.object.get(), damageInternal, damageType, xI, yI);
    if (penetrateWalls && wallPenetrateCount < maxWallPenetrations) {
        ++wallPenetrateCount;
        return;
    }
    DestroyShot();
    hasHit = true;
}

// Sparks and shake come on top of the base effects, and only for calls with particles set, as from
// Bounce.
void BulletCoravel::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                  engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    if (particles && sparkShowerOnImpact) {
        EffectFeedback::Get().SparkShower(x, y, 30, 5.0f, 220.0f, -0.2f * xI, 140.0f, 0.3f, 0.0f);
        CameraFeedback::Get().Shake(0.4f, 1.0f, engine::Vector3{x, y, 0.0f});
    }
    Projectile::CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
}

// ---- the shoulder cannon's plasma bolt ----

void BulletXandruShoulderCannon::Awake() {
    Projectile::Awake();
    hitUnits.Clear();
}

void BulletXandruShoulderCannon::Update() {
    t = std::clamp(engine::Time::deltaTime() * 0.33f, 0.0f, kMaxStep);
    for (int i = 0; i < 3 && !gameObject().IsDestroyRequested(); ++i) RunProjectile(t);
    // Ended within a step, so life and the closing effects are skipped.
    if (gameObject().IsDestroyRequested()) return;
    life -= 3.0f * t;
    if (life > 0.0f) return;
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    DestroyShot();
}

void BulletXandruShoulderCannon::CheckSpawnPoint() {
    const auto walls = Map::Collision().OverlapSphere({x, y, 0.0f}, 5.0f, groundLayer);
    if (walls.empty()) {
        RegisterProjectile();
    } else {
        MakeEffects(false, x, y, false, {}, {});
        for (engine::GameObject* go : walls)
            ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
        if (penetrateWalls) {
            ++wallPenetrateCount;
            RegisterProjectile();
        } else {
            DestroyShot();
        }
    }
    // Runs even if the wall has just ended the bolt. The push here is nine tenths of its sideways
    // speed with no vertical part.
    const float half = playerNum >= 0 ? projectileSize / 2.0f : 0.0f;
    if (MapUnitHits::HitUnits(firedBy.get(), this, playerNum, 2 * damageInternal, damageType,
                              projectileSize + half, x - half * Sigma(), y, 0.9f * xI, 0.0f, false,
                              false))
        MakeEffects(false, x, y, false, {}, {});
}

void BulletXandruShoulderCannon::HitUnits() {
    auto& list = hitUnits.Current();
    const bool hit =
        MapUnitHits::HitUnits(firedBy.get(), playerNum, damage, damageType, 8.0f, x, y, 0.3f * xI,
                              0.3f * yI, false, false, true, list, true, true);
    // Has to come before the loop below, whose Current call rebuilds the list from the held
    // entries and would leave the newest units without sparks.
    hitUnits.Keep();
    if (!hit) return;
    // Every unit the bolt has passed flares blue again.
    for (Unit* u : hitUnits.Current()) bullet_looks::PlasmaSparks(u->x, u->y + 10.0f);
    MakeEffects(false, x, y, false, {}, {});
    if (++penetrateCount >= maxPenetrations) DestroyShot();
    damageInternal -= 1;
}

void BulletXandruShoulderCannon::Bounce(const ProjectileRayHit& hit) {
    const engine::Vector3 p = hit.point + hit.normal * 3.0f;
    MakeEffects(true, p.x, p.y, true, hit.normal, hit.point);
    ProjectileApplyDamageToBlock(hit.object.get(), damageInternal, damageType, xI, yI);
    // The limit counts the wall at the muzzle too, since CheckSpawnPoint raises the same counter.
    if (penetrateWalls && wallPenetrateCount < maxWallPenetrations) {
        ++wallPenetrateCount;
        return;
    }
    DestroyShot();
    hasHit = true;
}

void BulletXandruShoulderCannon::CreateEffects(bool particles, float, float, bool, engine::Vector3,
                                               engine::Vector3) {
    // Only the shake: the bolt's flares are its own, and it may flare again.
    hasMadeEffects = false;
    if (particles && sparkShowerOnImpact)
        CameraFeedback::Get().Shake(0.4f, 1.0f, engine::Vector3{x, y, 0.0f});
}

// ---- the shock wave ----

void BulletShockWave::Awake() {
    Projectile::Awake();
    hitUnits.Clear();
    hasMadeEffects = false;
    sprite = GetComponentInChildren<engine::SpriteSM>();
}

engine::Color BulletShockWave::CurrentColor() const {
    // The change is over after a third of the life: with fullLife 3, a life of 2.5 gives the
    // halfway colour and 2 or less gives endColor. A fullLife of zero also gives endColor.
    const float f = fullLife > 0.0f ? std::min(1.0f, 3.0f * (1.0f - life / fullLife)) : 1.0f;
    return engine::Color::Lerp(startColor, endColor, std::max(0.0f, f));
}

void BulletShockWave::RunLife() {
    Projectile::RunLife();
    // Looks again whenever the reference is empty, so a sprite that was not there at Awake is
    // still coloured.
    if (!sprite) sprite = GetComponentInChildren<engine::SpriteSM>();
    if (sprite) sprite->SetColor(CurrentColor());
}

// A wall at the muzzle ends the wave outright, as it has no wall passes, but the firing effect and
// the unit test still follow. Units here take single damage, not double.
void BulletShockWave::CheckSpawnPoint() {
    const auto walls = Map::Collision().OverlapSphere({x, y, 0.0f}, 5.0f, groundLayer);
    if (walls.empty()) {
        RegisterProjectile();
    } else {
        MakeEffects(false, x, y, false, {}, {});
        for (engine::GameObject* go : walls)
            ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
        DestroyShot();
    }
    bullet_looks::ShockWaveFired(x, y);
    const float half = playerNum >= 0 ? projectileSize / 2.0f : 0.0f;
    if (MapUnitHits::HitUnits(firedBy.get(), this, playerNum, damageInternal, damageType,
                              projectileSize + half, x - half * Sigma(), y, xI, yI, true, false))
        MakeEffects(false, x, y, false, {}, {});
}

void BulletShockWave::HitUnits() {
    auto& list = hitUnits.Current();
    const bool hit =
        MapUnitHits::HitUnits(firedBy.get(), playerNum, damageInternal, damageType, 8.0f, x, y, xI,
                              yI, false, false, true, list, false, false);
    hitUnits.Keep();
    if (!hit) return;
    MakeEffects(false, x, y, false, {}, {});
    // With the limit of 9, a wave that starts at 20 deals 12 on its ninth and last hitting pass.
    if (++penetrateCount >= maxPenetrations) DestroyShot();
    damageInternal -= 1;
}

void BulletShockWave::HitProjectiles() {
    if (MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize,
                                             x, y, xI, yI, 0.1f))
        MakeEffects(false, x, y, false, {}, {});
    // A strong wave takes the enemy shots around it for the hero.
    if (damage > 15)
        MapProjectileQueries::DeflectProjectiles(firedBy.get(), playerNum, 16.0f, x, y, 1.3f * xI,
                                                 false);
}

// Replaces the base effects completely and ignores its arguments; the end flare is mirrored by the
// signs of the object's scale, with zero taken as positive.
void BulletShockWave::CreateEffects(bool, float, float, bool, engine::Vector3, engine::Vector3) {
    const engine::Vector3 s = transform().localScale();
    bullet_looks::ShockWaveEnd(x, y, s.x < 0.0f ? -1.0f : 1.0f, s.y < 0.0f ? -1.0f : 1.0f);
}

KAVOX_REGISTER(BulletCoravel) {}
KAVOX_REGISTER(BulletXandruShoulderCannon) {}
KAVOX_REGISTER(BulletShockWave) {}
