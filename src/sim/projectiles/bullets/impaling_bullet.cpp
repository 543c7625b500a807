// The impaling bolt: the skewering, the carrying and the letting go.

#include "projectiles/bullets/impaling_bullet.hpp"

#include <algorithm>
#include <cmath>

#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "projectiles/bullets/bullet_looks.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

// Carries one light unit on the bolt's point, or spends the bolt on a heavy one. A frame is split
// into two steps; HitUnits puts the unit into hitUnits, MoveProjectile checks after each move that
// it still rides along, and Bounce, the end of life here and OnDestroy let it go through
// UnimpaleUnits. Whoever releases also clears the list, so a later call finds nobody to release
// twice. A bolt ended inside a step returns early, before its life is charged.
void BulletAndrevo2::Update() {
    t = std::clamp(engine::Time::deltaTime() * 0.5f, 0.0f, 0.0334f);
    for (int i = 0; i < 2 && !gameObject().IsDestroyRequested(); ++i) RunProjectile(t);
    if (gameObject().IsDestroyRequested()) return;
    life -= 2.0f * t;
    if (life > 0.0f) return;
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    DestroyShot();
    UnimpaleUnits();
}

void BulletAndrevo2::HitUnits() {
    // While a living unit rides along, the bolt strikes nobody else.
    if (hitUnits.Size() > 0) return;
    Unit* u = MapUnitSearches::GetFirstUnit(firedBy.get(), playerNum, 5.0f, x, y, false, true,
                                            hitUnits.Current());
    if (u && !u->IsHeavy()) {
        ++penetrateCount;
        hitUnits.Add(u);
        u->Blind();
        u->Impale(&transform(), {Sigma(), 0.0f, 0.0f}, damageInternal, xI, yI, 0.0f, 0.0f);
        bullet_looks::Impaled(x, y, 0.4f);
        CameraFeedback::Get().Shake(0.2f);
        EffectFeedback::Get().BloodParticles(u->bloodColor, x, y, 4, 4.0f, 5.0f, 60.0f, 0.2f * xI,
                                             0.5f * yI + 40.0f);
        EffectFeedback::Get().ProjectilePop(x, y);
        // The victim rides ahead of the bolt's point.
        if (xI > 0.0f)
            u->SetXY(std::max(u->x, x + 3.0f), u->y);
        else
            u->SetXY(std::min(u->x, x - 3.0f), u->y);
        // Shortens the life but does not lengthen it: 1.0 becomes 0.166, while 0.05 stays 0.05.
        life = std::min(life, 0.166f);
        return;
    }
    if (u) {
        u->Damage(2 * damageInternal, damageType, xI, yI, static_cast<int>(Sigma()), firedBy.get(),
                  x, y);
        MakeEffects(false, x, y, false, {}, {});
        DestroyShot();
        return;
    }
    if (MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damageInternal, damageType,
                              4.0f, 4.0f, x, y, xI, yI, false, false, true, true)) {
        MakeEffects(false, x, y, false, {}, {});
        DestroyShot();
    }
}

void BulletAndrevo2::MoveProjectile() {
    Projectile::MoveProjectile();
    // Walks a copy, since Clear empties the very vector that Current returns. With Sigma() 1 and
    // the bolt at x 100, y 50, the unit may be at x 91 to 115 and y 31 to 53.
    for (Unit* u : std::vector<Unit*>(hitUnits.Current())) {
        // Held back (by a wall, say): torn off the bolt, which dies there.
        if (std::abs(u->x - (x + 3.0f * Sigma())) > 12.0f || std::abs(u->y + 8.0f - y) > 11.0f) {
            Release(*u);
            // Cleared before Death so that OnDestroy does not release the same unit again.
            hitUnits.Clear();
            Death();
        }
    }
}

// Only the sideways push is tripled: a bolt at 300, 20 throws the unit on at 900, 20.
void BulletAndrevo2::Release(Unit& u) {
    u.Unimpale(damageInternal, damageType, 3.0f * xI, yI, firedBy.get());
    u.ReduceDeathTimer(playerNum, 0.01f);
}

void BulletAndrevo2::UnimpaleUnits() {
    for (Unit* u : std::vector<Unit*>(hitUnits.Current())) Release(*u);
    hitUnits.Clear();
}

void BulletAndrevo2::OnDestroy() {
    // Catches ends that did not release the unit themselves, and comes first because Release still
    // needs the bolt's speed, damage and firer.
    UnimpaleUnits();
    Projectile::OnDestroy();
}

void BulletAndrevo2::HitProjectiles() {
    if (MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize,
                                             x, y, xI, yI, 0.1f))
        MakeEffects(false, x, y, false, {}, {});
}

void BulletAndrevo2::Bounce(const ProjectileRayHit& hit) {
    const engine::Vector3 p = hit.point + hit.normal * 3.0f;
    MakeEffects(true, p.x, p.y, true, hit.normal, hit.point);
    ProjectileApplyDamageToBlock(hit.object.get(), damageInternal, damageType, xI, yI);
    // With the default of 2 the bolt passes two walls and ends at the third; the block is damaged
    // each time.
    if (penetrateWalls && wallPenetrateCount < maxWallPenetrations) {
        ++wallPenetrateCount;
        return;
    }
    DestroyShot();
    UnimpaleUnits();
    hasHit = true;
}

// The shower needs particles, which only Bounce passes as true here, and it starts at the bolt
// itself, not at x_, y_. Its sideways speed is against the flight.
void BulletAndrevo2::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                   engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    if (particles && sparkShowerOnImpact) {
        EffectFeedback::Get().SparkShower(x, y, 30, 5.0f, 220.0f, -0.2f * xI, 140.0f, 0.3f, 0.0f);
        CameraFeedback::Get().Shake(0.4f, 1.0f, engine::Vector3{x, y, 0.0f});
    }
    Projectile::CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
}

KAVOX_REGISTER(BulletAndrevo2) {}
