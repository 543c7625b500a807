// The armoured suit's landings: a supply-dropped suit smashes itself to a
// shell; a hard landing breaks up to two rows of ground under it (broken on
// the landings that follow as it falls through), shakes the trees and sends a
// ground wave out; a gentler one only clanks.

#include "enemies/field/mook_armoured_guy.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "terrain/explosion_ground_wave.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

namespace {
constexpr float kHardLandingCut = -60.0f;
}

// The ground's damage takes a diameter: the circles below are of twice the
// radius the suit breaks.

void MookArmouredGuy::Land() {
    const float v = yI;
    const float hurt = IsHero() ? fallDamageHurtSpeedHero : fallDamageHurtSpeed;
    const float death = IsHero() ? fallDamageDeathSpeedHero : fallDamageDeathSpeed;
    auto& fx = EffectFeedback::Get();
    auto& camera = CameraFeedback::Get();
    if (v < kHardLandingCut && overwriteSpeedOnLandAndLiftOff) speed = 0.0f;
    if (americanSupplySmash) {
        yI = 0.0f;
        crushingGroundLayers = 0;
        MapUnitHits::KnockAndDamageUnit(this, this, health + 10, DamageType::Crush, -1.0f, 450.0f,
                                        0, false);
        camera.Shake(1.0f);
        Map::ShakeTrees(x, y, 182.0f, 64.0f, 160.0f);
        MapController::DamageGround(this, 15, DamageType::Crush, 96.0f, x, y + 8.0f);
        CreateGroundWave();
        americanSupplySmash = false;
    } else if (v < hurt) {
        float waveRange = 80.0f;
        if (!IsHero()) {
            if (v < death) {
                crushingGroundLayers = 2;
                waveRange = 96.0f;
            } else if (v < (hurt + death) / 2.0f) {
                crushingGroundLayers = 2;
            }
        } else {
            if (v < death) {
                crushingGroundLayers = 2;
                waveRange = 96.0f;
            } else if (v == death) {
                crushingGroundLayers = 2;
            } else if (v < 0.7f * death + 0.3f * hurt) {
                crushingGroundLayers = 1;
            } else if (v < (hurt + death) / 2.0f) {
                crushingGroundLayers = 0;
            }
        }
        MapController::DamageGround(this, 10, DamageType::Crush, 64.0f, x, y + 8.0f);
        camera.Shake(0.3f);
        ExplosionGroundWave::Spawn(GroundWaveKind::Ground, x, y, waveRange);
        Map::ShakeTrees(x, y, 144.0f, 64.0f, 128.0f);
    } else if (crushingGroundLayers >= 1) {
        // Falling through the ground it broke: one more row gives way.
        --crushingGroundLayers;
        MapController::DamageGround(this, 10, DamageType::Crush, 64.0f, x, y + 8.0f);
        camera.Shake(0.3f);
        Map::ShakeTrees(x, y, 80.0f, 48.0f, 100.0f);
    } else if (health > 0) {
        if (v < kHardLandingCut) {
            landing = true;
            landingFrames = 0;
            fx.PlaySound("land_metal", 0.55f, transform().position(), 0.9f);
            ExplosionGroundWave::Spawn(GroundWaveKind::Ground, x, y + 10.0f, 64.0f);
            camera.Shake(0.2f);
        } else {
            fx.PlaySound("land_metal", 0.35f, transform().position(), 0.9f);
            camera.Shake(0.1f);
        }
    }
    MookBigGuy::Land();
}

void MookArmouredGuy::CreateGroundWave() {
    // Two huge shock waves, the first rolling only right and the second only left.
    const int waveOwner = americanSupplySmash ? 15 : -15;
    ExplosionGroundWave::SpawnShockWave(x + 5.0f, y + 8.0f, 20.0f, true, false, waveOwner, this,
                                        false, true);
    ExplosionGroundWave::SpawnShockWave(x - 5.0f, y + 8.0f, 20.0f, true, false, waveOwner, this,
                                        true, false);
    const bool wasInvulnerable = invulnerable();
    SetInvulnerable(true);
    MapUnitHits::HitUnits(this, this, americanSupplySmash ? 15 : -15, 20, DamageType::Crush, 18.0f,
                          2.0f, x, y - 8.0f, 0.0f, yI, true, false, true, false);
    SetInvulnerable(wasInvulnerable);
    MapController::DamageGround(this, 15, DamageType::Crush, 64.0f, x - 12.0f, y + 20.0f);
    MapController::DamageGround(this, 15, DamageType::Crush, 64.0f, x + 12.0f, y + 20.0f);
}

void MookArmouredGuy::FallDamage(float landingYI) {
    const float hurt = IsHero() ? fallDamageHurtSpeedHero : fallDamageHurtSpeed;
    const float death = IsHero() ? fallDamageDeathSpeedHero : fallDamageDeathSpeed;
    if (!(landingYI < hurt)) return;
    if (health > 0 && crushingGroundLayers < 2) crushingGroundLayers = 2;
    const bool fatal = landingYI < death;
    MapUnitHits::KnockAndDamageUnit(this, this, fatal ? health + 40 : health - 10,
                                    DamageType::Crush, -1.0f, 450.0f, 0, false);
    // The blast around it spares the suit itself.
    const bool wasInvulnerable = invulnerable();
    SetInvulnerable(true);
    if (fatal)
        MapUnitBlasts::ExplodeUnits(this, 25, DamageType::Crush, 64.0f, 25.0f, x, y, 200.0f, 170.0f,
                                    playerNum(), false, false, true);
    else
        MapUnitBlasts::ExplodeUnits(this, 10, DamageType::Crush, 48.0f, 20.0f, x, y, 150.0f, 120.0f,
                                    playerNum(), false, false, true);
    SetInvulnerable(wasInvulnerable);
}
