/*
 * Flies a shot in three short steps a frame, laying sparks and beam puffs behind it, and ends it
 * in one large blast. RunCricketFrame does the stepping and spends the life; each step goes
 * through RunProjectile, which also feeds the sparks. When life runs out, or ReflectProjectile is
 * called, MakeEffects comes first and DestroyShot after it. CreateEffects holds the blast and
 * reads the remaining life to tell a hit from a shot that ran out.
 */
#include "projectiles/cricket_shot.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/shot_wave_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "units/unit_blasts.hpp"

namespace {
// A random point inside the unit circle, for the looks only.
engine::Vector2 Wobble() {
    return EffectsRandom::insideUnitCircle();
}
}  // namespace

void NoisyCricket::Start() {
    Projectile::Start();
    // RunBeam measures from this point, so the first puffs begin where the shot started.
    lastBeamPos = {x, y, 0.0f};
}

// The base Update is not called, so RunCricketFrame has to move the shot and count down its life
// itself.
void NoisyCricket::Update() {
    RunCricketFrame(false);
}

// Returns false once the shot has ended. With stopOnUnitHit the remaining steps are dropped after
// a hit, though the whole frame's life is still charged.
bool NoisyCricket::RunCricketFrame(bool stopOnUnitHit) {
    // A frame of 0.0167 s gives steps of about 0.0055 s. The cap takes hold at frames of about 0.1
    // s, so a long stall can't carry the shot further than that.
    const float t3 = std::clamp(engine::Time::deltaTime() * 0.33f, 0.0f, 0.0334f);
    t = t3;
    for (int i = 0; i < 3; ++i) {
        // A shot that has ended this frame moves no further.
        if (gameObject().IsDestroyRequested() || (stopOnUnitHit && StoppedByHit())) break;
        RunProjectile(t3);
    }
    if (gameObject().IsDestroyRequested()) return false;
    life -= 3.0f * t3;
    if (life <= 0.0f) {
        MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
        DestroyShot();
        return false;
    }
    RunBeam();
    return true;
}

void NoisyCricket::RunProjectile(float t_) {
    Projectile::RunProjectile(t_);
    // Each call makes at most one spark, so two half steps allow two per step and six per frame.
    RunCricketEffects(t_ / 2.0f);
    RunCricketEffects(t_ / 2.0f);
}

void NoisyCricket::RunCricketEffects(float t_) {
    smokeCounter += t_;
    if (smokeCounter <= 0.00223f) return;
    // Subtracts more than the threshold, which leaves the counter negative: the first spark comes
    // after 0.00223 s, later ones about every 0.00667 s.
    smokeCounter -= 0.00667f;
    const int kind = smokeCount % 2 == 1 ? 0 : 1;
    ++smokeCount;
    ShotWaveFeedback::Get().ShotSparks(kind, x, y, 0.1f, 7.0f, 1, 1.0f, 2.0f);
}

void NoisyCricket::RunBeam() {
    // Lays a puff every 16 units of sideways travel, once the shot leads by more than 9. From 0 to
    // 30, puffs land at 8 and 24 and the mark moves to 32; it may run up to 7 ahead, which the
    // absolute distance tolerates.
    while (std::abs(x - lastBeamPos.x) + 7.0f > 16.0f) {
        const float s = x - lastBeamPos.x >= 0.0f ? 1.0f : -1.0f;
        ShotWaveFeedback::Get().ShotBeamPuff(lastBeamPos.x + 8.0f * s, lastBeamPos.y,
                                             puffLife * PuffRateFactor(), Plasma(),
                                             MirroredTrail());
        puffLife += PuffLifeGrowth();
        lastBeamPos = {lastBeamPos.x + 16.0f * s, y, 0.0f};
    }
}

// The cricket does not bounce off: it blasts at the hit point and ends.
bool NoisyCricket::ReflectProjectile(const ProjectileRayHit& hit) {
    MakeEffects(false, x, y, false, hit.normal, hit.point);
    DestroyShot();
    return false;
}

void NoisyCricket::PlayDeathSound() {
    EffectFeedback::Get().PlaySound("shot_cricket_blast", std::max(soundVolume, 0.5f), {x, y, 0.0f},
                                    1.0f);
}

void NoisyCricket::CreateEffects(bool, float, float, bool useRayCast, engine::Vector3,
                                 engine::Vector3 hitPoint) {
    // The base's once-only rule holds for the cricket too: a second call (a
    // barrier, then the end of its life in the same frame) makes no second blast.
    EffectFeedback& fx = EffectFeedback::Get();
    // The hit point places only the ball of light; damage, smoke and flames are centred on the
    // shot's own position.
    const engine::Vector3 p = useRayCast ? hitPoint : engine::Vector3{x, y, 0.0f};
    ShotWaveFeedback::Get().CricketBall(p.x, p.y);
    MapController::DamageGround(firedBy.get(), damage, damageType, range, x, y);
    Map::ShakeTrees(x, y, 100.0f, 48.0f, 64.0f);
    fx.ExplosionRangePop(x, y, -1.0f, 2.0f * range);
    MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, range, 0.7f * range, x, y,
                                40.0f * blastForce, 300.0f, playerNum, false, true, true);
    // Burning reaches 1.4 times the range given to the blast, so units outside the blast can still
    // catch fire.
    MapController::BurnUnitsAround_NotNetworked(firedBy.get(), playerNum, 1, 1.4f * range, x, y,
                                                true, true);
    ShotWaveFeedback::Get().ShotSparks(0, x, y, 3.0f, 160.0f, 5, 0.0f, 60.0f);
    ShotWaveFeedback::Get().ShotSparks(1, x, y, 3.0f, 200.0f, 5, 0.0f, 90.0f);
    // The smoke, then the blue flames, each with its own spread and delay.
    for (int i = 0; i < 4; ++i) {
        // One random vector sets both offset and drift, so each puff moves outward from the
        // centre.
        const engine::Vector2 v = Wobble();
        const float r = EffectsRandom::value();
        const float delay = i == 1 ? 0.2f * r : 0.5f * r;
        fx.GrenadeSmoke(i < 2 ? 1 : 2, x + 0.25f * range * v.x, y + 0.25f * range * v.y, delay,
                        {3.0f * range * v.x, 3.0f * range * v.y, 0.0f});
    }
    for (int i = 0; i < 6; ++i) {
        const engine::Vector2 v = Wobble();
        const float r = EffectsRandom::value();
        // The first three flames start within 0.1 to 0.3 s and the other three within 0.1 to 0.4
        // s, each group using kinds 1, 2 and 3 once.
        const float delay = i < 3 ? 0.1f + 0.2f * r : 0.1f + 0.3f * r;
        fx.GrenadeFlame(1 + i % 3, x + 0.4f * range * v.x, y + 0.25f * range * v.y, delay,
                        {1.5f * range * v.x, 1.5f * range * v.y, 0.0f});
    }
    // A hit shakes hard; a shot that ran out only a little.
    if (life > 0.0f)
        CameraFeedback::Get().Shake(0.9f, 5.0f, transform().position());
    else
        CameraFeedback::Get().Shake(0.25f, 2.5f, transform().position());
    PlayDeathSound();
    Map::DisturbWildLife(x, y, 2.0f, 5);
    Map::DamageDoodads(damageInternal, damageType, x, y, 0.0f, 0.0f, range, playerNum, nullptr);
}

// A small blue shot with a big bang.
KAVOX_SHOT(NoisyCricket, cricket_shot::kTemplate, {5, 0.8f, 5.0f, {0.45f, 0.7f, 1.0f, 1.0f}});

KAVOX_REGISTER(NoisyCricket) {}
