#pragma once
// What the simulation asks the effects to show and the sound to play: puffs,
// sprays, blood, explosions, gibs, sounds and reaction bubbles, each a virtual
// function that does nothing until the effects install their sink
// (view/effects/effects_feedback.hpp). Whatever the world needs back from one
// of them (an object it keeps, a value it reads) is not feedback and stays out.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "feedback/feedback_sink.hpp"
#include "units/unit_enums.hpp"

class EffectFeedback : public FeedbackSink<EffectFeedback> {
  public:
    // ---- raised by units, heroes, players, the map, terrain, triggers, ai and projectiles ----
    using V3 = engine::Vector3;
    // The default sink does nothing, so it names parameters it never reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

    // Sparks: from a shot hitting, a rocket blowing up, metal ringing, a blade grinding.
    virtual void SparkShower(float x, float y, int count, float offsetRadius, float force, float xI,
                             float yI, float redM, float particlesFloatM) {}
    virtual void SuddenSparkShower(float x, float y, int count, float offsetRadius, float force,
                                   float xI, float yI, float redM) {}
    virtual void GrindingSparkShower(float x, float y, int count, float offsetRadius, float force,
                                     float xI, float yI, float redM) {}
    virtual void SparkParticle(float x, float y, float z, float offsetRadius, float force, float xI,
                               float yI, float redM) {}
    // A shot's end: the pop where it stops, and the puff where it breaks something fragile.
    virtual void ProjectilePop(float x, float y) {}
    virtual void ProjectilePopWhite(float x, float y) {}
    virtual void ProjectileLargePop(float x, float y) {}
    virtual void ProjectilePuff(float x, float y) {}
    virtual void BulletPoof(float x, float y) {}
    // The dust of a unit moving: steps, jumps, landings and dashes.
    virtual void FootPoof(float x, float y, float delay, V3 velocity, BloodColor color) {}
    virtual void JumpPoof(float x, float y, int direction, BloodColor color) {}
    virtual void LandPoof(float x, float y, int direction, BloodColor color) {}
    virtual void DashPoof(float x, float y, int direction) {}
    virtual void AirDashPoof(float x, float y, V3 velocity) {}
    // A gun going off, the flash following the gun's holder.
    virtual void MuzzleFlash(float x, float y, float z, float xI, float yI,
                             engine::Transform* parent) {}
    // Blood of every kind: splashes, gushes, sprayed droplets and an artery's spurt.
    virtual void BloodSplash(BloodColor color, float x, float y, float xI, float yI) {}
    virtual void BloodGush(BloodColor color, float x, float y, float xI, float yI, bool dots,
                           bool slimes) {}
    virtual void BloodArtery(BloodColor color, float x, float y, int direction) {}
    virtual void BloodParticles(BloodColor color, float x, float y, int count, float offsetXRadius,
                                float offsetYRadius, float force, float xI, float yI) {}
    virtual void BloodParticles(BloodColor color, float x, float y, float z, int count,
                                float offsetXRadius, float offsetYRadius, float force, float xI,
                                float yI) {}
    virtual void BloodParticlesSmall(BloodColor color, float x, float y, float z, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI) {}
    virtual void BloodParticlesBig(BloodColor color, float x, float y, float z, int count,
                                   float offsetXRadius, float offsetYRadius, float force, float xI,
                                   float yI) {}
    virtual void BloodParticlesDots(BloodColor color, float x, float y, float z, int count,
                                    float offsetXRadius, float offsetYRadius, float force, float xI,
                                    float yI, float scaleM) {}
    virtual void SlimeParticles(BloodColor color, float x, float y, float z, int count,
                                float offsetXRadius, float offsetYRadius, float force, float xI,
                                float yI) {}
    // A melee blow landing.
    virtual void MeleeStrike(float x, float y, float xI, float yI) {}
    // A zombie rising.
    virtual void ReviveZombie(float x, float y) {}
    // A grenade about to go off, the warning riding on it.
    virtual void RedWarning(float x, float y, engine::Transform* parent) {}
    virtual void RedWarningDiamondHuge(float x, float y, engine::Transform* parent) {}
    // An explosion, and the ring showing its reach.
    virtual void Exploded(float x, float y, float offsetXRadius, float offsetYRadius,
                          float disturbRange, float delayM, float puffSpeed, float shakeM,
                          float volume, bool groundWave) {}
    virtual void ExplosionRangePop(float x, float y, float z, float range) {}
    // A unit burnt, flashed or blinded.
    virtual void Smoke(float x, float y, float delay, V3 velocity) {}
    virtual void WhiteFlashPop(float x, float y) {}
    virtual void ShrapnelBlindStar(float x, float y, float radius, float force, float count,
                                   float xI, float yI, engine::Transform* unit) {}
    // A hero earning a life.
    virtual void FreeLifeBubble(float x, float y) {}
#pragma GCC diagnostic pop

    // ---- raised by enemies, objects and vehicles ----
};
