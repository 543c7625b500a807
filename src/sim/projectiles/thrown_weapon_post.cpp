/*
 * Runs a level object that throws one returning weapon at a time, and registers its two variants.
 * On the owner, Update counts a cooldown down and calls Throw, which spawns the shot over the
 * network and remembers it. While that reference holds, the countdown stands still, so the wait is
 * measured from the end of the last flight.
 */
#include "projectiles/thrown_weapon_post.hpp"

#include <cmath>

#include "engine/time/time.hpp"
#include "projectiles/boomerang.hpp"
#include "projectiles/chakram.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(ThrownWeaponPost) {}

void ThrownWeaponPost::Update() {
    KavoxObject::Update();
    SetXY(transform().position().x, transform().position().y);
    if (!IsMine() || !projectileTemplate || thrown) return;
    cooldown -= engine::Time::deltaTime();
    if (cooldown > 0.0f) return;
    Throw();
    // Set even when Throw returned null, so a failed throw is tried again after throwDelay and not
    // on every frame.
    cooldown = throwDelay;
}

// Looks at neither the cooldown nor a shot still in the air; a direct call replaces the remembered
// one.
Projectile* ThrownWeaponPost::Throw() {
    engine::Engine& e = gameObject().engine();
    if (!projectileTemplate || !e.HasTemplate(projectileTemplate)) return nullptr;
    const engine::Vector3 p = transform().position();
    Projectile* shot = nullptr;
    // Compared by content, as equal names may be different pointers. The chakram gets a direction
    // of length 1, (0.707, -0.707) when facing right, while the other branch passes a speed of
    // 200.
    if (std::string(projectileTemplate) == chakram::kTemplate) {
        // Forward and down, as a hero throws it: 6.5 ahead and 6.5 up.
        const float n = 1.0f / std::sqrt(2.0f);
        shot = ProjectileController::SpawnProjectileOverNetwork(
            e.Template(projectileTemplate), this, p.x + facing * 6.5f, p.y + 6.5f, facing * n, -n,
            false, throwPlayerNum, false, false, 0.0f);
    } else {
        // Level from chest height, at the thrower's throw speed.
        shot = ProjectileController::SpawnProjectileOverNetwork(
            e.Template(projectileTemplate), this, p.x + facing * 6.0f, p.y + 15.0f, facing * 200.0f,
            0.0f, false, throwPlayerNum, false, false, 0.0f);
    }
    if (shot) {
        thrown = shot;
        ++throws;
    }
    return shot;
}

namespace {

// The lambda and the post keep the bare pointers, so both strings must outlive the registration,
// as constants and literals do.
void Post(engine::Engine& e, const char* name, const char* throws, const char* cell) {
    e.RegisterTemplate(name, [throws, cell](engine::GameObject& go) {
        auto& post = go.AddComponent<ThrownWeaponPost>();
        post.projectileTemplate = throws;
        auto& art = go.CreateChild("Sprite");
        art.transform().SetLocalPosition({0.0f, 8.0f, 0.0f});
        theme_templates::AddSprite(art, {"ring_weapons", cell});
    });
}

void RegisterChakramPost(engine::Engine& e, const char* name) {
    Post(e, name, chakram::kTemplate, "chakram_post");
}
void RegisterBoomerangPost(engine::Engine& e, const char* name) {
    Post(e, name, boomerang::kTemplate, "boomerang_post");
}

}  // namespace

KAVOX_PROJECTILE(thrown_weapon_post::kChakramPost, projectile_registry::Spawn::Networked,
                 RegisterChakramPost);
KAVOX_PROJECTILE(thrown_weapon_post::kBoomerangPost, projectile_registry::Spawn::Networked,
                 RegisterBoomerangPost);
