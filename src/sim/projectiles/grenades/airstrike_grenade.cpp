/*
 * Ends a thrown marker by calling something down from the sky. Death draws the salvo's speeds from
 * the marker's seeded stream, has the host drop a suit or the thrower's peer fire the rockets,
 * then shows the effects and destroys the marker. The speeds are drawn even when a suit is
 * dropped, since MakeEffects goes on reading the same stream. Both templates share one builder and
 * differ in callInMech.
 */
#include "projectiles/grenades/airstrike_grenade.hpp"

#include <string_view>

#include "enemies/enemy_templates.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "terrain/theme_templates.hpp"

void GrenadeAirstrike::Death() {
    if (isDead) return;
    // For a hero's marker this records the step it ended in, and the owner's peer also sends that
    // end to the copies.
    NoteWordEnd();
    isDead = true;
    // Every peer draws the same from the marker's stream, the salvo's speeds
    // too, so the smoke that follows is drawn alike on every peer.
    random->value();
    float speeds[5];
    for (float& s : speeds) s = 200.0f + 30.0f * random->value();
    // The host's copy of the marker drops the mech, whoever threw it: only the
    // host makes the suit, once.
    if (callInMech) {
        if (Connect::IsHost()) CallInMech(CameraFeedback::Get().MaxY());
    } else if (FiredLocally()) {
        FireSalvo(CameraFeedback::Get().MaxY(), speeds);
    }
    // Called whatever dontMakeEffects says, unlike in Grenade::Death: the flag is read inside and
    // holds back only the smoke.
    MakeEffects();
    DestroyGrenade();
}

void GrenadeAirstrike::FireSalvo(float top, const float (&speeds)[5]) {
    if (!airstrikeProjectile) return;
    // A rocket moves as far right as it falls, so it crosses the marker's height at x - 480 + its
    // salvo height. For 580 that is x + 100, wherever the screen's top is, because b cancels out.
    const float b = top - y;
    for (int i = 0; i < 5; ++i) {
        const float s = speeds[i];
        Projectile* rocket = ProjectileController::SpawnProjectileOverNetwork(
            *airstrikeProjectile, firedBy.get(), x - 480.0f - b, top + kSalvoHeights[i], s, -s,
            false, -10, false, false, 0.0f);
        // A rocket that was not made is left out of the count, and the rest of the salvo still
        // goes.
        if (!rocket) continue;
        ++rocketsFired;
        if (auto* bombardment = dynamic_cast<RocketBombardment*>(rocket))
            bombardment->RedWhiteAndBlue();
    }
}

void GrenadeAirstrike::CallInMech(float top) {
    engine::Engine& e = engine::Engine::Current();
    if (!e.HasTemplate(enemy_templates::kSupplyDropSuit)) return;
    TestMarvadiAnim* unit = MapController::SpawnTestMarvadi_Networked(
        e.Template(enemy_templates::kSupplyDropSuit), x, top + 200.0f, 0.0f, 0.0f, false, false,
        false, false, false);
    // The cast gives null for a null unit as well as for one of another kind, so both are passed
    // over.
    if (auto* suit = dynamic_cast<MookArmouredGuy*>(unit)) suit->SetAmericaMaterials_Networked();
}

void GrenadeAirstrike::MakeEffects() {
    EffectFeedback& fx = EffectFeedback::Get();
    fx.Shrapnel(this, x, y, 3.0f, 140.0f, 20.0f, 0.0f, 150.0f);
    if (!dontMakeEffects) {
        // Smoke where the marker lay: three puffs of each kind about it.
        for (int kind = 0; kind < 2; ++kind)
            for (int i = 0; i < 3; ++i) {
                const engine::Vector2 u = random->insideUnitCircle();
                // The last puff of each kind waits 0.2 at most, the others up to 0.5.
                const float delay = random->value() * (i == 2 ? 0.2f : 0.5f);
                engine::Vector3 v{3.0f * range * u.x, 3.0f * range * u.y, 0.0f};
                if (kind == 0 && i == 2) v = random->onUnitSphere() * (3.0f * range);
                // With a range of 48 a puff starts at most 12 units from the marker, on the side
                // its circle draw points to.
                fx.Smoke(x + u.x * range / 4.0f, y + u.y * range / 4.0f, delay, v);
            }
    }
    CameraFeedback::Get().Shake(0.1f, engine::Vector3{x, y, 0.0f});
    fx.PlaySound("airstrike_marker", 0.6f, {x, y, 0.0f}, 1.0f);
    Map::DisturbWildLife(x, y, 40.0f, 5);
}

namespace {

void RegisterAirstrike(engine::Engine& e, const char* name) {
    // Compared as text, since equal names need not be the same pointer.
    const bool mech = std::string_view(name) == airstrike_grenade::kMechDropTemplate;
    e.RegisterTemplate(name, [&e, mech](engine::GameObject& go) {
        auto& g = go.AddComponent<GrenadeAirstrike>();
        g.callInMech = mech;
        g.trailType = TrailType::ColorTrail;
        g.damageType = DamageType::Explosion;
        // If the rocket's template is absent when this builder runs, the field stays empty and
        // FireSalvo returns at once.
        if (e.HasTemplate(airstrike_grenade::kRocketTemplate))
            g.airstrikeProjectile = &e.Template(airstrike_grenade::kRocketTemplate);
        auto& art = go.CreateChild("Sprite");
        art.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
        // The marker is red, to be told from the hero's own grenade.
        theme_templates::AddSprite(art, {"effects", "bullet", {0.95f, 0.2f, 0.15f, 1.0f}});
    });
}

}  // namespace

KAVOX_PROJECTILE(airstrike_grenade::kTemplate, projectile_registry::Spawn::Networked,
                 RegisterAirstrike);
KAVOX_PROJECTILE(airstrike_grenade::kMechDropTemplate, projectile_registry::Spawn::Networked,
                 RegisterAirstrike);

KAVOX_REGISTER(GrenadeAirstrike) {}
KAVOX_REGISTER(GrenadeSummonTank) {}
