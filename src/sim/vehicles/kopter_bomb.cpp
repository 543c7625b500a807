/*
 * Adds gravity, a burst and a guard for the dropping vehicle's weapon to the rocket's flight, then
 * registers two templates that differ only in depth. The vehicle is reached through firedBy, both
 * while the bomb looks for units to hit and when it bursts.
 */
#include "vehicles/kopter_bomb.hpp"

#include <string>

#include "feedback/effect_feedback.hpp"
#include "map/map_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "terrain/theme_templates.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"

KAVOX_REGISTER(KopterBomb) {}

KopterBomb::KopterBomb() {
    dontForgetFiredBy = true;
}

// The weapon is invulnerable only while the base class looks for hits; its earlier flag is then
// put back, so one already invulnerable stays so. With no firedBy, or one that is not a Tank, the
// base check runs unchanged.
void KopterBomb::HitUnits() {
    auto* tank = dynamic_cast<Tank*>(firedBy.get());
    Unit* door = tank && tank->weapon ? static_cast<Unit*>(tank->weapon.get()) : nullptr;
    const bool was = door && door->Invulnerable;
    if (door) door->Invulnerable = true;
    Rocket::HitUnits();
    if (door) door->Invulnerable = was;
}

void KopterBomb::CreateEffects(bool, float x_, float y_, bool, engine::Vector3, engine::Vector3) {
    MapController::DamageGround(this, damage, damageType, range, x_, y_);
    // With the template's range of 26, the two distances passed here are 39 and 26.
    MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, 1.5f * range, range, x_, y_,
                                20.0f * blastForce, blastForceExtraY, playerNum, false, true, true);
    MapProjectileQueries::HitProjectiles(playerNum, damage, damageType, range, x_, y_, 0.0f, 0.0f,
                                         0.25f);
    EffectFeedback::Get().SparkShower(x_, y_, 60, 3.0f, 160.0f, 0.0f, 60.0f, 0.6f, 0.33f);
    EffectFeedback::Get().Exploded(x_, y_, 0.0f, 0.0f, 80.0f, 0.0f, 100.0f, 1.0f, 1.0f, true);
}

void KopterBomb::MoveProjectile() {
    // Gravity of 420 takes 210 off yI over half a second, whatever the frame length.
    yI -= gravity * t;
    Rocket::MoveProjectile();
    SetRotation();
}

namespace {

// The back row's bombs are drawn behind the helicopter, the front row's before it.
void RegisterBomb(engine::Engine& e, const char* name) {
    // Comparing as a std::string matches the text, not the pointer.
    const float depth = std::string(name) == air_templates::kKopterBombBack ? 0.2f : -0.2f;
    e.RegisterTemplate(name, [depth](engine::GameObject& go) {
        auto& bomb = go.AddComponent<KopterBomb>();
        bomb.damage = 8;
        bomb.life = 6.0f;
        bomb.range = 26.0f;
        bomb.damageType = DamageType::Explosion;
        bomb.trailType = TrailType::None;
        bomb.zOffset = depth;
        theme_templates::AddSprite(go.CreateChild("Sprite"), {"air_vehicles", "kopter_bomb"});
    });
}

}  // namespace

KAVOX_PROJECTILE(air_templates::kKopterBomb, projectile_registry::Spawn::Local, RegisterBomb);
KAVOX_PROJECTILE(air_templates::kKopterBombBack, projectile_registry::Spawn::Local, RegisterBomb);
