/*
 * Runs a thrown bait satchel from its first lure to its blast. Each update draws enemies at a
 * steady rate and then hands over to the base satchel for the rest. CreateEffects splits the blast
 * in two: the owning peer sends it to the others and deals the damage, while the pops, the fire
 * wave and the sound run wherever the method is called. The two registrations at the end fill in
 * the values and are tied together by the flame wave's template name.
 */
#include "projectiles/grenades/turkey_satchel.hpp"

#include <cmath>

#include "feedback/achievement_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/flash_bang_explosion.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"

void SachelPackTurkey::Update() {
    t = ClampedFrameTime();
    if (attractMooks) {
        attractCounter += t;
        // Taking the interval off, rather than zeroing the counter, keeps the remainder, so the
        // rate does not drift with the frame length. With steps of 0.02 the counter reaches 0.04
        // on the second, lures once and carries 0.0066 on. One update makes at most one lure.
        if (attractCounter >= 0.0334f) {
            attractCounter -= 0.0334f;
            ++lures;
            MapUnitEffects::AttractMooks(x, y, 200.0f, 100.0f);
        }
    }
    SachelPack::Update();
}

void SachelPackTurkey::SetRotation() {
    float angle = 0.0f;
    // Either speed is enough to turn it; slower than both limits, it lies flat at angle 0.
    if (std::abs(xI) >= 10.0f || std::abs(yI) >= 50.0f) {
        angle = std::atan2(-xI, yI) * 180.0f / static_cast<float>(M_PI);
        // The half turn for rightward flight makes level flight 0 degrees both ways. At (100, 0)
        // the sum is -90 + 180 - 90 = 0, at (-100, 0) it is 90 - 90 = 0. Climbing at (100, 100)
        // gives 45, and at (-100, 100) it gives -45.
        if (xI >= 0.0f) angle += 180.0f;
        angle -= 90.0f;
    }
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void SachelPackTurkey::HitProjectiles() {
    // Enemy shots are knocked aside; the turkey keeps its way and its fuse.
    MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize, x,
                                         y, xI, yI, 0.1f);
}

void SachelPackTurkey::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                     engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    EffectFeedback& fx = EffectFeedback::Get();
    fx.ExplosionRangePop(x_, y_, -1.0f, 2.0f * range);
    fx.Plumes(x_, y_, 5, 10.0f, 360.0f, 0.0f, 0.0f);
    // Damage belongs to the owner's branch alone; dealt on each peer, one blast would count
    // several times. The others receive the same point and hit data.
    if (IsMine()) {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "MakeEffects"), false, particles,
                        x_, y_, useRayCast, hitNormal, hitPoint);
        MapController::DamageGround(firedBy.get(), damage, damageType, range, x_, y_);
        // The units' centre is 32 below it: those on its floor fly upwards.
        const int kills = MapUnitBlasts::ExplodeUnits(
            firedBy.get(), damage, DamageType::Explosion, range, 0.6f * range, x_, y_ - 32.0f,
            50.0f * blastForce, static_cast<float>(upwardBlastForce), playerNum, true, true, true);
        // Counts the dead of this one call: two blasts of five do not add up, and those who die in
        // the burning below come too late to count.
        if (kills >= 10)
            AchievementFeedback::Get().AwardAchievement(Achievement::turkey_dinner, playerNum);
        MapController::BurnUnitsAround_NotNetworked(firedBy.get(), playerNum, 5, range, x_, y_,
                                                    true, true);
        // The blast sweeps projectiles over its whole range and with no speed of its own, unlike
        // the flying satchel, which uses its small projectile size and its flight speed.
        MapProjectileQueries::HitProjectiles(playerNum, damage, damageType, range, x_, y_, 0.0f,
                                             0.0f, 0.25f);
        Map::ShakeTrees(x_, y_, 320.0f, 64.0f, 160.0f);
    }
    engine::Engine& e = engine::Engine::Current();
    // An empty name means no wave, and a name without a template is passed over quietly. This
    // stands outside the owner's branch, so each peer that runs the effects makes its own copy,
    // which fits the wave's Local registration.
    if (!flameWaveExplosion.empty() && e.HasTemplate(flameWaveExplosion)) {
        auto& wave = e.Instantiate(e.Template(flameWaveExplosion),
                                   transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f},
                                   engine::Quaternion::identity());
        // The wave takes over the thrower and player number, so its burning is credited like the
        // blast, and Any lets it spread without a forced side.
        if (auto* blast = wave.GetComponent<FlashBangExplosion>())
            blast->Setup(playerNum, firedBy.get(), DirectionEnum::Any);
    }
    fx.MassiveExplosion(x_, y_, 48.0f, 48.0f, 80.0f, 1.0f, 32.0f, 0.7f, 0.9f, 8, 20, 110.0f, 160.0f,
                        0.3f, 0.9f);
    PlayDeathSound();
}

// The turkey: 12 damage within 45 of a point 32 below it (its reach 64), a 4 s
// fuse, enemies drawn to it while it lies, and a wave of fire over the grid.
KAVOX_PROJECTILE(
    projectile_templates::kTurkeySatchel, projectile_registry::Spawn::Networked,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            auto& turkey = go.AddComponent<SachelPackTurkey>();
            turkey.damage = 12;
            turkey.life = 4.0f;
            turkey.range = 64.0f;
            turkey.projectileSize = 7.0f;
            // Off by default in the class; without this line Update never lures.
            turkey.attractMooks = true;
            // Must be the name the wave is registered under below, or the blast goes off without
            // its fire.
            turkey.flameWaveExplosion = projectile_templates::kTurkeyFlameWave;
            turkey.deathSound = "turkey_blast";
            theme_templates::AddSprite(go.CreateChild("Sprite"), {"satchels", "turkey"});
        });
    });

// The turkey's wave of fire: it floods the grid around the blast, burning the
// ground and the units in it.
KAVOX_PROJECTILE(projectile_templates::kTurkeyFlameWave, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [](engine::GameObject& go) {
                         auto& wave = go.AddComponent<FlashBangExplosion>();
                         // The same component serves as a blinding flash elsewhere; these switches
                         // turn it into a burning flood.
                         wave.blindUnits = false;
                         wave.damageUnits = true;
                         wave.damageType = DamageType::Fire;
                         wave.burnGround = true;
                         wave.totalExplosions = 24;
                         // Flames licking along the ground and walls it floods
                         // over, among the flickering ones.
                         wave.lightExplosion = BlastPuffLook::FlameCandle1;
                         wave.rotateExplosionSpriteToGround = true;
                     });
                 });

KAVOX_REGISTER(SachelPackTurkey) {}
