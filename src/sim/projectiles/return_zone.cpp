/*
 * Keeps the zone registered with the controller from Start on, while LateUpdate spends its life
 * and then its grace before removing and destroying it.
 */
#include "projectiles/return_zone.hpp"

#include "engine/time/time.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/unit_world.hpp"

void ProjectileReturnZone::Awake() {
    KavoxObject::Awake();
    if (initialLife_ < 0.0f) initialLife_ = life;
}

void ProjectileReturnZone::Start() {
    KavoxObject::Start();
    ProjectileController::RegisterReturnZone(this);
}

void ProjectileReturnZone::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // The zone follows what it is attached to.
    SetXY(transform());
    const bool ownerAlive = UnitWorld::Current().PlayerIsAlive(playerNum);
    if (life > 0.0f) {
        life -= dt;
        if (!ownerAlive) {
            life = 0.0f;
            // With the default 2.1, an owner's death leaves 1.0 of grace in the same frame that
            // ends the life.
            if (deathGrace > 1.0f) deathGrace = 1.0f;
        }
    } else if (deathGrace > 0.0f) {
        deathGrace -= dt;
        if (deathGrace > 1.0f && !ownerAlive) deathGrace = 1.0f;
    } else {
        ProjectileController::RemoveReturnZone(this);
        engine::Engine::Current().Destroy(gameObject());
    }
}

void ProjectileReturnZone::OnDestroy() {
    // Covers a zone destroyed from elsewhere while its grace still lasts, before LateUpdate has
    // removed it.
    if (deathGrace >= 0.0f) ProjectileController::RemoveReturnZone(this);
    KavoxObject::OnDestroy();
}

KAVOX_REGISTER(ProjectileReturnZone) {}
