// The corpse-sparing, knocking, staggered and mini-gun bullets.

#include "projectiles/bullets/burst_bullets.hpp"

#include <algorithm>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "projectiles/bullets/bullet_looks.hpp"
#include "projectiles/bullets/bullet_templates.hpp"
#include "projectiles/projectile_registry.hpp"
#include "units/unit_hits.hpp"

namespace {
// Longest single movement step, in seconds. After a long frame the bullet falls behind instead of
// leaping through thin things: a frame of 0.1 s halves to 0.05 and is cut to 0.0334.
constexpr float kMaxStep = 0.0334f;
}

// ---- the corpse-sparing bullet ----

void BulletParrox::Update() {
    // Each step is half the frame, so the default two steps cover the normal distance while
    // testing for hits twice as often. A runProjectileCount of 3 would fly half as fast again.
    t = std::clamp(engine::Time::deltaTime() * 0.5f, 0.0f, kMaxStep);
    for (int i = 0; i < runProjectileCount; ++i)
        if (!hasHit) RunProjectile(t);
    // Takes off every step but one before RunLife is called; with two steps that is a single t.
    life -= static_cast<float>(runProjectileCount - 1) * t;
    if (!hasHit) RunLife();
}

void BulletParrox::HitUnits() {
    const float s = projectileSize;
    bool hit;
    // While reversing, the bullet spares corpses whatever hitDeadUnits says, and it names itself
    // as the sender instead of its firer.
    if (reversing || !hitDeadUnits)
        hit = MapUnitHits::HitLivingUnits(this, playerNum, damageInternal, damageType, s, s / 2.0f,
                                          x, y, xI, yI, false, false, true, false);
    else
        hit =
            MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damageInternal,
                                  damageType, s, s / 2.0f, x, y, xI, yI, false, false, true, true);
    if (hit) DestroyWithEffects();
}

void BulletParrox::TryHitUnitsAtSpawn() {
    if (hitDeadUnits) {
        Projectile::TryHitUnitsAtSpawn();
        return;
    }
    // At the muzzle a player's bullet tests half its size, shifted back by as much: with a size of
    // 8 and Sigma() at 1, that is a reach of 4 around x - 4. Other shots test with 0 at x itself.
    // The damage passed on is doubled.
    const float half = playerNum >= 0 ? projectileSize / 2.0f : 0.0f;
    if (MapUnitHits::HitLivingUnits(firedBy.get(), playerNum, 2 * damageInternal, damageType, half,
                                    x - half * Sigma(), y, xI, yI, false, false, true, false))
        DestroyWithEffects();
}

// ---- the knocking bullet ----

void BulletOndrevo::HitUnits() {
    const float s = projectileSize;
    bool hit;
    if (reversing) {
        // The firer may be gone by the time the bullet is reversing, so the bullet stands in and
        // the sender is never null.
        engine::Behaviour* sender = firedBy ? firedBy.get() : this;
        hit = MapUnitHits::HitLivingUnits(sender, playerNum, damageInternal, damageType, s,
                                          s / 2.0f, x, y, xI, yI, false, true, true, false);
    } else {
        // The extra 150 goes only into the speed given to the victim; the bullet's own yI is
        // unchanged.
        hit = MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damageInternal,
                                    damageType, s, s / 2.0f, x, y, xI, yI + 150.0f, false, true,
                                    true, true);
    }
    if (hit) DestroyWithEffects();
}

// ---- the staggered burst ----

int& BulletAndrevo::fireCount() {
    static engine::EngineLocal<int> count;
    return *count;
}

void BulletAndrevo::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                         int playerNum_, engine::Behaviour* firedBy_) {
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    const int c = fireCount();
    // Mixing the count's remainders by 2 and by 3 scatters the waits between 0 and five times
    // delayScale. Counts of 0, 2, 3, 4 and 5 give 0, 0.06, 0.015, 0.03 and 0.075 s.
    delay = delayScale * static_cast<float>(c % 2) + 2.0f * delayScale * static_cast<float>(c % 3);
    // The extra step at multiples of 5 keeps odd and even from simply alternating. The damage test
    // below reads the count after it: a bullet fired at 5 waits by 5 but is judged by 6, so it
    // keeps its full damage.
    if (c % 5 == 0) ++fireCount();
    if (delay > 0.0f) Show(false);
    if (fireCount() % 2 != 0) SetDamage(everySecondDamage);
    ++fireCount();
}

void BulletAndrevo::Show(bool shown) {
    if (auto* sprite = GetComponentInChildren<engine::SpriteSM>(true)) sprite->SetEnabled(shown);
}

bool BulletAndrevo::Shown() const {
    auto* sprite = GetComponentInChildren<engine::SpriteSM>(true);
    // A bullet without a sprite counts as shown.
    return !sprite || sprite->enabled();
}

void BulletAndrevo::Update() {
    // Waiting spends neither life nor distance, so a late bullet flies as far as a prompt one.
    // Time left over when the wait ends is dropped, and the first movement comes in the next
    // frame.
    if (delay > 0.0f) {
        t = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxStep);
        delay -= t;
        if (delay <= 0.0f) Show(true);
        return;
    }
    t = std::clamp(engine::Time::deltaTime() * 0.5f, 0.0f, kMaxStep);
    // The check before each step keeps a bullet ended by the first half step from hitting again in
    // the second; the return below then skips the end-of-life effects.
    for (int i = 0; i < 2 && !gameObject().IsDestroyRequested(); ++i) RunProjectile(t);
    if (gameObject().IsDestroyRequested()) return;
    life -= 2.0f * t;
    if (life > 0.0f) return;
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    DestroyShot();
}

void BulletAndrevo::LateUpdate() {
    if (delay <= 0.0f) Projectile::LateUpdate();
}

// ---- the mini-gun's bullet ----

int& MookMiniGunBullet::miniGunBulletCount() {
    static engine::EngineLocal<int> count;
    return *count;
}

bool MookMiniGunBullet::HitWalls() {
    const float s = projectileSize, sigma = Sigma();
    if (canReflect) {
        if (RayAlongSpeed(x - sigma * s, y, 2.0f * s, barrierLayer))
            return ReflectProjectile(raycastHit);
        if (playerNum < 0 && horizontalProjectile &&
            RayAlongSpeed(x - 2.0f * sigma * s, y, 3.0f * s, friendlyBarrierLayer)) {
            // The new side and the cleared firer must be set before the reflection, so the bullet
            // turns back as no longer its firer's.
            playerNum = 5;
            firedBy = nullptr;
            return ReflectProjectile(raycastHit);
        }
    }
    // Slanted shots look ahead by their size plus one step: a size of 6, a speed of 300 and a step
    // of 0.0167 s reach about 11 units.
    if (!horizontalProjectile &&
        RayAlongSpeed(x, y, s + startProjectileSpeed * t, friendlyBarrierLayer)) {
        playerNum = 5;
        firedBy = nullptr;
        return ReflectProjectile(raycastHit);
    }
    // The ray starts 7 units behind and is 19 long, so it ends 12 ahead and still finds a wall the
    // bullet has just entered.
    if (RayAlongSpeed(x - 7.0f * sigma, y, 19.0f, groundLayer)) {
        const ProjectileRayHit hit = raycastHit;
        const engine::Vector3 p = hit.point + hit.normal * 3.0f;
        MakeEffects(true, p.x, p.y, true, hit.normal, hit.point);
        // Only every third bullet of the stream hurts the block.
        const int n = ++miniGunBulletCount();
        ProjectileApplyDamageToBlock(hit.object.get(), n % 3 == 0 ? damageInternal : 0, damageType,
                                     xI, yI);
        DestroyShot();
        hasHit = true;
    }
    // True comes back with or without a hit; hasHit is what records one.
    return true;
}

KAVOX_REGISTER(BulletParrox) {}
KAVOX_REGISTER(BulletOndrevo) {}
KAVOX_REGISTER(BulletAndrevo) {}
KAVOX_REGISTER(MookMiniGunBullet) {}
