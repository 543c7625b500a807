// The flame and the fire shotgun's pellet.

#include "projectiles/flame_shots.hpp"

#include <algorithm>

#include "core/random/randomf.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "projectiles/thrown_weapon_looks.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"

// ---- the flame ----

void FlameBullet::Awake() {
    Projectile::Awake();
    // Every end of the flame throws its puffs, however many there are.
    canMakeEffectsMoreThanOnce = true;
    if (!flameObjectTranform) flameObjectTranform = transform().Find("Sprite");
}

void FlameBullet::Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                       engine::Behaviour* firedBy_) {
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    if (xI < 0.0f) transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
}

void FlameBullet::Update() {
    if (engine::Transform* flame = flameObjectTranform.get()) {
        engine::Vector3 p = flame->localPosition();
        p.y -= 32.0f * engine::Time::deltaTime();
        flame->SetLocalPosition(p);
    }
    Projectile::Update();
}

bool FlameBullet::ReflectProjectile(const ProjectileRayHit&) {
    // A barrier neither turns nor stops a flame.
    return false;
}

void FlameBullet::HitUnits() {
    if (!MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damageInternal, damageType,
                               8.0f, x, y, xI, yI, true, false))
        return;
    MakeEffects(false, x, y, false, {}, {});
    DestroyShot();
}

void FlameBullet::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                engine::Vector3, engine::Vector3) {
    // A flame that has burnt out leaves nothing.
    if (life <= 0.0f) return;
    EffectFeedback& fx = EffectFeedback::Get();
    if (useRayCast) {
        const engine::Vector3 n = raycastHit.normal;
        const engine::Vector3 q = raycastHit.point + n * 3.0f;
        if (particles) {
            fx.GrenadeShrapnel(q.x, q.y, 4.0f, 30.0f, 2, 60.0f * n.x, 30.0f * n.y);
            fx.FireSparks(q.x, q.y, 3, 4.0f, 30.0f, 60.0f * n.x, 30.0f * n.y, 0.6f);
        }
        thrown_weapon_looks::FlickPuff(q.x, q.y);
        return;
    }
    if (particles) {
        fx.GrenadeShrapnel(x_, y_, 4.0f, 30.0f, 2, -0.2f * xI, 20.0f);
        fx.FireSparks(x_, y_, 2, 4.0f, 30.0f, -0.2f * xI, 20.0f, 0.6f);
    }
    if (life > 0.1f) thrown_weapon_looks::FlickPuff(x_, y_);
}

// ---- the fire shotgun's pellet ----

void FlameShotgunProjectile::Start() {
    Projectile::Start();
    lastPuffPos = transform().position();
    Puff(6.0f, 0.0f);
}

void FlameShotgunProjectile::Update() {
    Projectile::Update();
    const engine::Vector3 p = transform().position();
    const engine::Vector3 d = p - lastPuffPos;
    if (d.x * d.x + d.y * d.y <= 64.0f) return;
    // Where a puff sits and how it drifts is only seen: the local stream.
    const int a = NonDeterministicRandom::Range(-4, 4);
    const int b = NonDeterministicRandom::Range(-50, 50);
    Puff(6.0f + static_cast<float>(a), static_cast<float>(b));
    lastPuffPos = p;
}

void FlameShotgunProjectile::Puff(float yOffset, float yVelocity) {
    const int kind = 1 + NonDeterministicRandom::Range(0, std::max(1, flamePuffs));
    thrown_weapon_looks::FlamePuff(kind, x, y + yOffset, Sigma(), {0.2f * xI, yVelocity, -0.1f});
}

void FlameShotgunProjectile::HitUnits() {
    // Each unit once per pellet, with a small blast whatever the pellet's own damage.
    MapUnitHits::HitUnits(this, playerNum, 3, 1, DamageType::Explosion, projectileSize,
                          x - 6.0f * Sigma(), y, xI, 120.0f, true, true, false, alreadyHit, false);
}

KAVOX_REGISTER(FlameBullet) {}
KAVOX_REGISTER(FlameShotgunProjectile) {}
