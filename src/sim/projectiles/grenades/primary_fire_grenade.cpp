#include "projectiles/grenades/primary_fire_grenade.hpp"

#include <cmath>

#include "core/assets/generated_sounds.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "projectiles/grenades/grenade_sounds.hpp"
#include "projectiles/projectile_registry.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/theme_templates.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

void GrenadePrimaryFire::Start() {
    Grenade::Start();
    // The enemy-bounce box sits a little below the grenade.
    bounceYOffset = -2.0f;
}

void GrenadePrimaryFire::Launch(float x_, float y_, float xI_, float yI_) {
    // Fired from inside a wall, the grenade breaks into it.
    if (Map::InsideWall(x_, y_, size + 1.0f, false))
        MapController::DamageGround(firedBy.get(), MapUnitHits::GetModifiedDamage(16, playerNum),
                                    DamageType::Crush, size + 1.0f, x_, y_);
    Grenade::Launch(x_, y_, xI_, yI_);
}

bool GrenadePrimaryFire::Step() {
    if (!Grenade::Step()) return false;
    // A copy of the word knocks none of this peer's shots: its owner's turns tell it.
    if (!isDead && MeetsUnitsHere()) HitProjectiles();
    return true;
}

void GrenadePrimaryFire::HitProjectiles() {
    hitProjectileDelay -= t;
    if (hitProjectileDelay > 0.0f) return;
    if (!MapProjectileQueries::HitProjectiles(playerNum, damage, damageType, 4.0f, x, y, xI, yI,
                                              0.1f))
        return;
    yI += 50.0f;
    hitProjectileDelay = 0.204f;
    NoteTurned();
    EffectFeedback::Get().ProjectilePop(x, y);
}

bool GrenadePrimaryFire::CanBounceOnEnemies() const {
    // A fast level shot skims off enemies as well as a falling one.
    return std::abs(xI) > 160.0f || yI < -120.0f;
}

void GrenadePrimaryFire::CreateWarningEffect() {
    if (greeting)
        SoundFeedback::Get().PlaySoundEffectAt(greeting->greeting, 0.33f, transform().position(),
                                               0.8f + 0.1f * static_cast<float>(pulseCount));
}

void GrenadePrimaryFire::Death() {
    if (isDead) return;
    NoteWordEnd();
    isDead = true;
    if (FiredLocally()) {
        // Where heroes cannot hurt each other the blast is no player's.
        if (!GameModeController::DoesPlayerNumDamage(0, 2)) playerNum = kNoPlayer;
        MapController::DamageGround(firedBy.get(),
                                    MapUnitHits::GetModifiedDamage(damage, playerNum), damageType,
                                    range, x, y);
        EffectFeedback::Get().ExplosionRangePop(x, y, -1.0f, 2.0f * range);
        MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, 1.3f * range, range, x, y,
                                    blastForce, 300.0f, playerNum, false, true, true);
    }
    if (!dontMakeEffects) MakeEffects();
    DestroyGrenade();
}

// The launcher's grenade: a shorter fuse than a thrown one, a smaller blast,
// and it skims off the enemies it passes.
KAVOX_PROJECTILE(
    projectile_templates::kGrenadePrimaryFire, projectile_registry::Spawn::Networked,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            auto& g = go.AddComponent<GrenadePrimaryFire>();
            g.trailType = TrailType::ColorTrail;
            g.range = 32.0f;
            g.damage = 5;
            g.damageType = DamageType::Explosion;
            g.lifeM = 0.6f;
            g.bounceOffEnemies = true;
            grenade_sounds::AddTo(go);
            auto& voice = go.CreateChild("Voice").AddComponent<SoundHolder>();
            if (auto beep = generated_sounds::Clip("grenade_beep"))
                voice.greeting = {std::move(beep)};
            g.greeting = &voice;
            auto& art = go.CreateChild("Sprite");
            art.transform().SetLocalScale({0.45f, 0.45f, 1.0f});
            theme_templates::AddSprite(art, {"effects", "bullet", {0.3f, 0.45f, 0.2f, 1.0f}});
        });
    });

KAVOX_REGISTER(GrenadePrimaryFire) {}
