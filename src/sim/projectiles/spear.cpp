// The spear's break-through, sticking, platform and the clearing of old spears.

#include "projectiles/spear.hpp"

#include <cmath>
#include <limits>

#include "enemies/field/karskev_soldier.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "units/kavox_object.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"

void XandruSpear::Awake() {
    if (!platformCollider)
        if (engine::Transform* p = transform().Find("Platform"))
            platformCollider = p->gameObject().GetComponent<engine::Collider>();
    // The platform is off in flight, so that nothing stands on a moving spear; Stick turns it on.
    if (engine::Collider* c = platformCollider.get()) c->SetEnabled(false);
    // A spear never blinds what it skewers, and each of its ends shows.
    stunOnHit = false;
    canMakeEffectsMoreThanOnce = true;
    JeskanMachete::Awake();
}

void XandruSpear::RunProjectile(float t_) {
    if (stuckInPlace) return;
    Projectile::RunProjectile(t_);
}

void XandruSpear::HitHorizontalWalls() {
    // The ray starts projectileSize behind x, so a wall the spear already overlaps can still be
    // met. With size 8, speed 400 and t = 0.02 it is 24 long, and a hit counts below 16 plus
    // hitGroundOffset.
    const float s = projectileSize, a = std::abs(xI) * t;
    float d = 0.0f;
    if (RayAlongSpeed(x - Sigma() * s, y, a + 2.0f * s, groundLayer, &d) &&
        d < a + s + hitGroundOffset)
        Bounce(raycastHit);
}

void XandruSpear::Bounce(const ProjectileRayHit& hit) {
    // With 2 layers left, the first two hits damage the ground and let the spear fly on, each
    // adding 0.05 to its life; the third makes it stick.
    if (groundLayersCrushLeft >= 1) {
        --groundLayersCrushLeft;
        const engine::Vector3 p = hit.point + hit.normal * 3.0f;
        MapController::DamageGround(firedBy.get(), damage, DamageType::Crush, 16.0f, p.x, p.y);
        life += 0.05f;
        return;
    }
    engine::GameObject* holder = hit.object.get();
    Stick(holder ? &holder->transform() : nullptr, hit.point);
}

// The loop runs over a copy of hitUnits, so the list may change while units take their damage.
// Each is dealt its whole health, and at least 1 even when none is left.
void XandruSpear::Stick(engine::Transform* trans, engine::Vector3 point) {
    // Whatever rides the spear dies on it.
    for (const engine::Ref<Unit>& r : std::vector<engine::Ref<Unit>>(hitUnits))
        if (Unit* u = r.get())
            u->Damage(std::max(u->health, 1), DamageType::Spikes, xI, yI, static_cast<int>(Sigma()),
                      firedBy.get(), x, y);
    stuckInPlace = true;
    superMachete = false;
    SetXY(point.x - Sigma() * hitGroundOffset, y);
    SetPosition();
    if (trans) {
        transform().SetParent(trans, true);
        if (auto* holder = trans->gameObject().GetComponent<KavoxObject>())
            holder->AttachMe(transform());
    }
    // A stuck spear does not run out of life: it ends when its holder goes, when Death is called
    // or when another spear sticks close by.
    life = std::numeric_limits<float>::infinity();
    if (engine::Collider* c = platformCollider.get()) c->SetEnabled(true);
    DestroyNearBySpears(point);
}

void XandruSpear::DestroyNearBySpears(engine::Vector3 around) {
    for (engine::GameObject* go : Map::Collision().OverlapSphere(
             around, 9.0f, Map::State().groundLayer | Map::State().unitLayer)) {
        // A stuck spear is a child of what holds it, so spears are looked for under each object
        // found near the point. One spear can turn up twice; dying_ keeps its Death to a single
        // run.
        for (XandruSpear* other : go->GetComponentsInChildren<XandruSpear>(true))
            if (other != this && !other->dying_) other->Death();
    }
}

void XandruSpear::HitUnits() {
    if (stuckInPlace || penetrationsCount >= maxPenetrations) return;
    Unit* u = NextUnit();
    if (!u) return;
    // Units that are not heavy are skewered and the spear goes on; a heavy one takes damage and
    // the spear sticks in it, except for a KarskevSoldier, on which the spear is destroyed.
    if (!u->IsHeavy()) {
        Skewer(*u, 0.15f);
        return;
    }
    u->Damage(damageInternal, DamageType::Melee, xI, yI, static_cast<int>(Sigma()), firedBy.get(),
              x, y);
    MakeEffects(false, x, y, false, {}, {});
    if (dynamic_cast<KarskevSoldier*>(u)) {
        DestroyShot();
        return;
    }
    Stick(&u->transform(), {x, y, 0.0f});
}

void XandruSpear::HitProjectiles() {
    if (MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize,
                                             x, y, xI, yI, 0.1f))
        MakeEffects(false, x, y, false, {}, {});
}

void XandruSpear::Death() {
    if (dying_) return;
    // Set before DestroyShot, so that OnDisable does not call Death again while the spear is
    // going. Of the spears that end here, only a stuck one passes particles as true and throws
    // shrapnel.
    dying_ = true;
    const bool particles = stuckInPlace;
    DestroyShot();
    MakeEffects(particles, x, y, false, {}, {});
}

void XandruSpear::OnDisable() {
    // What held the spear went away (or the spear itself is going).
    if (!dying_ && !gameObject().IsDestroyRequested()) Death();
    JeskanMachete::OnDisable();
}

void XandruSpear::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    // The plain pop and sparks of any shot, with shrapnel after the sparks of
    // a burst; no sound of the machete's.
    whitePopEffect = false;
    Projectile::CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
    if (particles && !useRayCast)
        EffectFeedback::Get().GrenadeShrapnel(x_, y_, 5.0f, 20.0f, 6, 0.0f, 0.0f);
}

KAVOX_REGISTER(XandruSpear) {}
