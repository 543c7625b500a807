/*
 * Runs a cricket shot as a bullet that ends on its first hit, with its own sparks, sound and pop.
 * HitUnits and HitProjectiles both finish through MakeEffects and then DestroyShot. The flag
 * hasHitUnit links them to CreateEffects: when it is set the closing area hit is left out, and
 * StoppedByHit reports it to the base class.
 */
#include "projectiles/plasma_bullet.hpp"

#include "engine/engine.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/shot_wave_feedback.hpp"
#include "projectiles/projectile_registry.hpp"
#include "units/object_queries.hpp"
#include "units/unit_hits.hpp"

namespace {
engine::EngineLocal<int> woken;
}

int& PlasmaBullet::upsideDownCount() {
    return *woken;
}

void PlasmaBullet::Awake() {
    puffLife = 0.12f;
    NoisyCricket::Awake();
    // The count is raised before the test, so the first bullet counts as 1 and is mirrored, the
    // second is not.
    if (++upsideDownCount() % 2 == 1) upsideDownWave = true;
}

void PlasmaBullet::Update() {
    RunCricketFrame(true);
}

void PlasmaBullet::RunCricketEffects(float t_) {
    smokeCounter += t_;
    if (smokeCounter <= 0.00223f) return;
    // Takes off one interval instead of resetting, so leftover time carries into the next call. A
    // call makes one burst at most, however long t_ is.
    smokeCounter -= 0.00667f;
    const int kind = smokeCount % 2 == 1 ? 3 : 4;
    ++smokeCount;
    ShotWaveFeedback::Get().ShotSparks(kind, x, y, 0.1f, 2.0f, 1, 2.0f, 1.0f);
}

void PlasmaBullet::HitUnits() {
    // The hit pushes the unit with a third of the bullet's speed.
    const float keptXI = xI;
    // Only the horizontal speed is cut, and the full value comes back at the end. Effects made in
    // between see the cut one: at xI 300 the push is 100 and the sparks drift at 20 instead of 60.
    xI /= 3.0f;
    const float s = projectileSize;
    bool hit;
    if (reversing)
        hit = MapUnitHits::HitLivingUnits(this, playerNum, damageInternal, damageType, s, s / 2.0f,
                                          x, y, xI, yI, false, false, true, false);
    else
        hit =
            MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damageInternal,
                                  damageType, s, s / 2.0f, x, y, xI, yI, false, false, true, true);
    if (hit) {
        // Must be set before MakeEffects, or CreateEffects would add the area hit to the direct
        // one.
        hasHitUnit = true;
        MakeEffects(false, x, y, false, {}, {});
        DestroyShot();
        EffectFeedback::Get().PlaySoundSpread("shot_plasma_hit", 0.5f, {x, y, 0.0f}, 1.025f,
                                              0.075f);
    }
    xI = keptXI;
}

void PlasmaBullet::HitProjectiles() {
    if (!MapProjectileQueries::HitProjectiles(playerNum, damageInternal + 4, damageType,
                                              projectileSize, x, y, xI, yI, 0.1f))
        return;
    // hasHitUnit is normally still unset here, so meeting another shot also sets off the small
    // area hit.
    MakeEffects(false, x, y, false, {}, {});
    DestroyShot();
}

void PlasmaBullet::CreateEffects(bool, float, float, bool, engine::Vector3, engine::Vector3) {
    // Where it ends on anything but a unit, a small area hit round it.
    if (!hasHitUnit)
        MapUnitHits::HitLivingUnits(firedBy.get(), playerNum, damageInternal, damageType, 16.0f,
                                    16.0f, x, y, 0.0f, 0.0f, false, false, true, false);
    ShotWaveFeedback::Get().ShotSparks(2, x, y, 2.0f, 130.0f, 8, 0.2f * xI, 50.0f);
    // From here StoppedByHit is true for every kind of ending, and another run of these effects
    // would not repeat the area hit.
    hasHitUnit = true;
    EffectFeedback::Get().ProjectilePopWhite(x, y);
}

// The great sword's wave of light: pale blue, short-lived.
KAVOX_SHOT(PlasmaBullet, plasma_bullet::kTemplate, {3, 0.6f, 8.0f, {0.7f, 0.9f, 1.0f, 1.0f}});

KAVOX_REGISTER(PlasmaBullet) {}
