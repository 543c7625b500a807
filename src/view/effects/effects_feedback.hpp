#pragma once
// The effects' side of the simulation's effect feedback: every call goes to the
// creators of the scene's EffectsController (which do nothing without one).
// Installed on its engine when an EffectsController wakes.

#include "feedback/effect_feedback.hpp"

class EffectsFeedback final : public EffectFeedback {
  public:
    // The one sink of the effects; it keeps no state, so every engine shares it.
    static EffectsFeedback& Shared();

    // ---- raised by units, heroes, players, the map, terrain, triggers, ai and projectiles ----
    void SparkShower(float x, float y, int count, float offsetRadius, float force, float xI,
                     float yI, float redM, float particlesFloatM) override;
    void SuddenSparkShower(float x, float y, int count, float offsetRadius, float force, float xI,
                           float yI, float redM) override;
    void GrindingSparkShower(float x, float y, int count, float offsetRadius, float force, float xI,
                             float yI, float redM) override;
    void SparkParticle(float x, float y, float z, float offsetRadius, float force, float xI,
                       float yI, float redM) override;
    void ProjectilePop(float x, float y) override;
    void ProjectilePopWhite(float x, float y) override;
    void ProjectileLargePop(float x, float y) override;
    void ProjectilePuff(float x, float y) override;
    void BulletPoof(float x, float y) override;
    void FootPoof(float x, float y, float delay, engine::Vector3 velocity,
                  BloodColor color) override;
    void JumpPoof(float x, float y, int direction, BloodColor color) override;
    void LandPoof(float x, float y, int direction, BloodColor color) override;
    void DashPoof(float x, float y, int direction) override;
    void AirDashPoof(float x, float y, engine::Vector3 velocity) override;
    void MuzzleFlash(float x, float y, float z, float xI, float yI,
                     engine::Transform* parent) override;
    void BloodSplash(BloodColor color, float x, float y, float xI, float yI) override;
    void BloodGush(BloodColor color, float x, float y, float xI, float yI, bool dots,
                   bool slimes) override;
    void BloodArtery(BloodColor color, float x, float y, int direction) override;
    void BloodParticles(BloodColor color, float x, float y, int count, float offsetXRadius,
                        float offsetYRadius, float force, float xI, float yI) override;
    void BloodParticles(BloodColor color, float x, float y, float z, int count, float offsetXRadius,
                        float offsetYRadius, float force, float xI, float yI) override;
    void BloodParticlesSmall(BloodColor color, float x, float y, float z, int count,
                             float offsetXRadius, float offsetYRadius, float force, float xI,
                             float yI) override;
    void BloodParticlesBig(BloodColor color, float x, float y, float z, int count,
                           float offsetXRadius, float offsetYRadius, float force, float xI,
                           float yI) override;
    void BloodParticlesDots(BloodColor color, float x, float y, float z, int count,
                            float offsetXRadius, float offsetYRadius, float force, float xI,
                            float yI, float scaleM) override;
    void SlimeParticles(BloodColor color, float x, float y, float z, int count, float offsetXRadius,
                        float offsetYRadius, float force, float xI, float yI) override;
    void MeleeStrike(float x, float y, float xI, float yI) override;
    void ReviveZombie(float x, float y) override;
    void RedWarning(float x, float y, engine::Transform* parent) override;
    void RedWarningDiamondHuge(float x, float y, engine::Transform* parent) override;
    void Exploded(float x, float y, float offsetXRadius, float offsetYRadius, float disturbRange,
                  float delayM, float puffSpeed, float shakeM, float volume,
                  bool groundWave) override;
    void ExplosionRangePop(float x, float y, float z, float range) override;
    void Smoke(float x, float y, float delay, engine::Vector3 velocity) override;
    void WhiteFlashPop(float x, float y) override;
    void ShrapnelBlindStar(float x, float y, float radius, float force, float count, float xI,
                           float yI, engine::Transform* unit) override;
    void FreeLifeBubble(float x, float y) override;

    // ---- raised by enemies, objects and vehicles ----
};
