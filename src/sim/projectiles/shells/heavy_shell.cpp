/*
 * Flies the shell from launch to blast, with the flight clock `dipCounter` deciding when it
 * smokes, brakes, falls and turns. Fire sets the flight up and takes the arrival catch-up, which
 * Update plays out before the normal step. RunProjectile changes the velocity through Dip before
 * handing over to the base step. The ghost that draws the predicted path goes through the same
 * Dip, so a change to the flight curve reaches both. CreateEffects deals the damage and puts the
 * impact cross away.
 */
#include "projectiles/shells/heavy_shell.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/weapon_looks_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "units/unit_blasts.hpp"

void HeavyShell::Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                      engine::Behaviour* firedBy_) {
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    StartFlight(newX, newY, xI_, yI_);
    // Taken last, once the flight is set up.
    arrival.Take();
}

void HeavyShell::Update() {
    arrival.Run(*this);
    // The catch-up can end the shell, and an ended shell must not take the ordinary step as well.
    if (gameObject().IsDestroyRequested()) return;
    LobbedShot::Update();
}

// For 0.1 s the shell keeps its launch speed. The braking rate then climbs from 0 to 1.5 per
// second at 0.35 s, the very rate the last phase starts from, so there is no jump. At d = 0.55, g
// is 0.5: braking is 0.75 per second and gravity 300.
void HeavyShell::Dip(float d, float t_, float& vx, float& vy) {
    if (d < 0.1f) return;
    if (d < 0.35f) {
        const float k = 1.0f - 1.5f * t_ * 4.0f * (d - 0.1f);
        vx *= k;
        vy *= k;
        return;
    }
    // Braking fades out and gravity of 600 fades in over 0.4 s.
    const float g = std::clamp(1.0f - (d - 0.35f) / 0.4f, 0.0f, 1.0f);
    vx *= 1.0f - 1.5f * t_ * g;
    vy = vy * (1.0f - 1.5f * t_ * g) - 600.0f * t_ * (1.0f - g);
}

void HeavyShell::RunProjectile(float t_) {
    dipCounter += t_;
    const float d = dipCounter;
    // Without `longerTrail` the smoke stops at 0.35 s, when the fall begins; with it, at 0.65 s.
    const bool smoking = d < 0.35f ? smokeTrail : smokeTrail && longerTrail && d < 0.65f;
    if (smoking) RunSmokeTrail();
    if (d >= 0.1f) {
        Dip(d, t_, xI, yI);
        // Braking scales both parts of the velocity alike and leaves its direction as it was, so
        // the sprite needs turning only once gravity joins in.
        if (d >= 0.35f) SetRotation();
    }
    if (cross && showPredictionTrail) {
        RunPredictionTrail();
        RunPredictionTrail();
    }
    Projectile::RunProjectile(t_);
}

// One move of the ghost. Setting `createdTrail` to null does not remove a line already drawn; it
// makes the next point begin a new one.
void HeavyShell::RunPredictionTrail() {
    if (!GhostSteps()) {
        createdTrail = nullptr;
        return;
    }
    Dip(predictedTrailDipCounter, t, predictedTrailXI, predictedTrailYI);
    if (!MoveGhost(false)) {
        createdTrail = nullptr;
        return;
    }
    if (predictedTrailDipCounter > 0.1f) {
        const float speed =
            std::sqrt(predictedTrailXI * predictedTrailXI + predictedTrailYI * predictedTrailYI);
        // At a speed of 10 or less (0.05 of 200) the ghost leaves no mark and the line breaks off.
        const float s = std::clamp(speed / 200.0f, 0.0f, 1.0f);
        if (s <= 0.05f) {
            createdTrail = nullptr;
            return;
        }
        // Opacity grows with speed and with the ghost's clock: at full speed, 0.2 s gives (0.1 +
        // 0.06) * 1.45 = 0.232, and from 1 s on it stays at 0.812.
        const float strength =
            s * (std::clamp(predictedTrailDipCounter * 0.5f, 0.0f, 0.5f) + 0.06f) * 1.45f;
        const engine::Vector3 p{std::round(predictedTrailX), std::round(predictedTrailY), 5.0f};
        engine::Color c = HeroController::GetHeroColor(playerNum);
        c.a = std::clamp(strength, 0.0f, 1.0f);
        if (!createdTrail) {
            // A new stretch of the path, in the firing player's colour; it fades
            // away by itself.
            auto& go = engine::GameObject::Create("Shell Prediction Trail");
            auto& l = go.AddComponent<engine::LineRenderer>();
            l.startWidth = l.endWidth = 1.5f;
            l.startColor = l.endColor = c;
            l.SetPositions({p});
            engine::Destroy(go, 1.5f);
            createdTrail = &l;
            ++predictionTrails;
        } else {
            auto& l = *createdTrail;
            // Only the end colour follows the latest strength; the start keeps that of the first
            // point.
            l.SetPositionCount(l.positionCount() + 1);
            l.SetPosition(l.positionCount() - 1, p);
            l.endColor = c;
        }
        return;
    }
    predictedLastTrailX = predictedTrailX;
    predictedLastTrailY = predictedTrailY;
    lastTrailAlphaM = 0.0f;
    createdTrail = nullptr;
}

// Puffs are spaced by distance, not time: with `trailFrequency` 0.334, a gap of 10 gives n = 3, at
// a third, two thirds and the whole of the way.
void HeavyShell::RunSmokeTrail() {
    const float dx = x - lastTrailX, dy = y - lastTrailY;
    const float D = std::sqrt(dx * dx + dy * dy);
    const int n = static_cast<int>(D * trailFrequency);
    // The last position stays put here, so short moves add up until they are worth a puff.
    if (n == 0) return;
    const float ux = D > 0.0f ? dx / D : 0.0f, uy = D > 0.0f ? dy / D : 0.0f;
    for (int k = n - 1; k >= 0; --k) {
        const float px = x - dx * static_cast<float>(k) / static_cast<float>(n);
        const float py = y - dy * static_cast<float>(k) / static_cast<float>(n);
        lastTrailX = px;
        lastTrailY = py;
        ++smokePuffs;
        if (speedTrail)
            WeaponLooksFeedback::Get().ShellSpeedTrail(px - 5.0f * ux, py - 5.0f * uy, 0.0f,
                                                       transform().localEulerAngles().z,
                                                       {0.12f * xI, 0.12f * yI, 0.0f});
        else
            EffectFeedback::Get().PlumeParticle(px - 5.0f * ux, py - 5.0f * uy, 4.0f, 0.0f, 0.0f,
                                                0.7f, thickTrail ? 2.1f : 1.0f);
    }
    lastTrailX = x;
    lastTrailY = y;
}

void HeavyShell::Damage(int damage_, DamageType, float, float, float damageDelay,
                        int newPlayerNum) {
    // Only the amount, delay and player number count; the damage type and push are ignored.
    LoseHealth(damage_, damageDelay, newPlayerNum);
    ShowHurt();
}

// The blast and the shell's destruction both come here and `cross` is not cleared, so one shell
// can pass through twice.
void HeavyShell::RemoveCross() {
    if (!cross) return;
    if (cross->shown)
        cross->GoAway();
    else
        cross->gameObject().SetActive(false);
}

void HeavyShell::OnDestroy() {
    RemoveCross();
    Projectile::OnDestroy();
}

void HeavyShell::CreateEffects(bool, float x_, float y_, bool, engine::Vector3, engine::Vector3) {
    RemoveCross();
    MapController::DamageGround(firedBy.get(), damage, damageType, range, x_, y_);
    MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, range, range, x_, y_, 350.0f,
                                300.0f, playerNum, false, false, true);
    // Doodads take `damageInternal` as bullet damage within 0.6 of `range`, while ground and units
    // take `damage` over the full range.
    Map::DamageDoodads(damageInternal, DamageType::Bullet, x_, y_, 0.0f, 0.0f, 0.6f * range,
                       playerNum, nullptr, this);
    Map::ShakeTrees(x_, y_, 256.0f, 64.0f, 144.0f);
    // Rapid fire is quieter: a random shake, and only now and then a sound. Only
    // seen and heard, so the local stream draws it.
    float shake = 0.6f, volume = 0.7f;
    // About three in ten such shots keep a sound, at 0.5; the rest get volume 0 and skip PlaySound
    // below.
    if (reduceCameraShake) {
        shake = NonDeterministicRandom::Range(0.0f, 0.6f);
        volume = NonDeterministicRandom::value() < 0.3f ? 0.5f : 0.0f;
    }
    // A heavy shell flashes brighter and muffles the sound for a moment.
    EffectFeedback::Get().HugeExplosion(x_, y_, 24.0f, 24.0f, 120.0f, 1.0f, 50.0f, shake, volume, 4,
                                        70, 300.0f, 90.0f, isHeavy ? 0.5f : 0.2f,
                                        isHeavy ? 0.5f : 0.0f);
    if (volume > 0.0f)
        EffectFeedback::Get().PlaySound("heavy_shell_boom", volume, {x_, y_, 0.0f}, 1.0f);
}

namespace {

void RegisterHeavyShell(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& s = go.AddComponent<HeavyShell>();
        s.damage = 10;
        s.damageType = DamageType::Explosion;
        s.life = 6.0f;
        s.projectileSize = 6.0f;
        s.horizontalProjectile = false;
        auto& cross = go.CreateChild("Cross");
        theme_templates::AddSprite(cross.CreateChild("Sprite"), {"rockets", "cross"});
        s.cross = &cross.AddComponent<BombardmentCross>();
        // The cross starts out inactive, and RemoveCross has its own branch for one that was never
        // shown.
        cross.SetActive(false);
        theme_templates::AddSprite(go.CreateChild("Sprite"), {"rockets", "heavy_shell"});
    });
}

}  // namespace

KAVOX_PROJECTILE(shell_templates::kHeavyShell, projectile_registry::Spawn::Networked,
                 RegisterHeavyShell);

KAVOX_REGISTER(HeavyShell) {}
