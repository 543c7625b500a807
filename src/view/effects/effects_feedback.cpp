#include "effects/effects_feedback.hpp"

#include "effects/effects_controller.hpp"

EffectsFeedback& EffectsFeedback::Shared() {
    static EffectsFeedback sink;
    return sink;
}

// ---- raised by units, heroes, players, the map, terrain, triggers, ai and projectiles ----

void EffectsFeedback::SparkShower(float x, float y, int count, float offsetRadius, float force,
                                  float xI, float yI, float redM, float particlesFloatM) {
    EffectsController::CreateSparkShower(x, y, count, offsetRadius, force, xI, yI, redM,
                                         particlesFloatM);
}

void EffectsFeedback::SuddenSparkShower(float x, float y, int count, float offsetRadius,
                                        float force, float xI, float yI, float redM) {
    EffectsController::CreateSuddenSparkShower(x, y, count, offsetRadius, force, xI, yI, redM);
}

void EffectsFeedback::GrindingSparkShower(float x, float y, int count, float offsetRadius,
                                          float force, float xI, float yI, float redM) {
    EffectsController::CreateGrindingSparkShower(x, y, count, offsetRadius, force, xI, yI, redM);
}

void EffectsFeedback::SparkParticle(float x, float y, float z, float offsetRadius, float force,
                                    float xI, float yI, float redM) {
    EffectsController::CreateSparkParticle(x, y, z, offsetRadius, force, xI, yI, redM);
}

void EffectsFeedback::ProjectilePop(float x, float y) {
    EffectsController::CreateProjectilePopEffect(x, y);
}

void EffectsFeedback::ProjectilePopWhite(float x, float y) {
    EffectsController::CreateProjectilePopWhiteEffect(x, y);
}

void EffectsFeedback::ProjectileLargePop(float x, float y) {
    EffectsController::CreateProjectileLargePopEffect(x, y);
}

void EffectsFeedback::ProjectilePuff(float x, float y) {
    EffectsController::CreateProjectilePuff(x, y);
}

void EffectsFeedback::BulletPoof(float x, float y) {
    EffectsController::CreateBulletPoofEffect(x, y);
}

void EffectsFeedback::FootPoof(float x, float y, float delay, engine::Vector3 velocity,
                               BloodColor color) {
    EffectsController::CreateFootPoofEffect(x, y, delay, velocity, color);
}

void EffectsFeedback::JumpPoof(float x, float y, int direction, BloodColor color) {
    EffectsController::CreateJumpPoofEffect(x, y, direction, color);
}

void EffectsFeedback::LandPoof(float x, float y, int direction, BloodColor color) {
    EffectsController::CreateLandPoofEffect(x, y, direction, color);
}

void EffectsFeedback::DashPoof(float x, float y, int direction) {
    EffectsController::CreateDashPoofEffect_Local(x, y, direction);
}

void EffectsFeedback::AirDashPoof(float x, float y, engine::Vector3 velocity) {
    EffectsController::CreateAirDashPoofEffect(x, y, velocity);
}

void EffectsFeedback::MuzzleFlash(float x, float y, float z, float xI, float yI,
                                  engine::Transform* parent) {
    EffectsController::CreateMuzzleFlashEffect(x, y, z, xI, yI, parent);
}

void EffectsFeedback::BloodSplash(BloodColor color, float x, float y, float xI, float yI) {
    EffectsController::CreateBloodSplashEffect(color, x, y, xI, yI);
}

void EffectsFeedback::BloodGush(BloodColor color, float x, float y, float xI, float yI, bool dots,
                                bool slimes) {
    EffectsController::CreateBloodGushEffect(color, x, y, xI, yI, dots, slimes);
}

void EffectsFeedback::BloodArtery(BloodColor color, float x, float y, int direction) {
    EffectsController::CreateBloodArteryEffect(color, x, y, direction);
}

void EffectsFeedback::BloodParticles(BloodColor color, float x, float y, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI) {
    EffectsController::CreateBloodParticles(color, x, y, count, offsetXRadius, offsetYRadius, force,
                                            xI, yI);
}

void EffectsFeedback::BloodParticles(BloodColor color, float x, float y, float z, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI) {
    EffectsController::CreateBloodParticles(color, x, y, z, count, offsetXRadius, offsetYRadius,
                                            force, xI, yI);
}

void EffectsFeedback::BloodParticlesSmall(BloodColor color, float x, float y, float z, int count,
                                          float offsetXRadius, float offsetYRadius, float force,
                                          float xI, float yI) {
    EffectsController::CreateBloodParticlesSmall(color, x, y, z, count, offsetXRadius,
                                                 offsetYRadius, force, xI, yI);
}

void EffectsFeedback::BloodParticlesBig(BloodColor color, float x, float y, float z, int count,
                                        float offsetXRadius, float offsetYRadius, float force,
                                        float xI, float yI) {
    EffectsController::CreateBloodParticlesBig(color, x, y, z, count, offsetXRadius, offsetYRadius,
                                               force, xI, yI);
}

void EffectsFeedback::BloodParticlesDots(BloodColor color, float x, float y, float z, int count,
                                         float offsetXRadius, float offsetYRadius, float force,
                                         float xI, float yI, float scaleM) {
    EffectsController::CreateBloodParticlesDots(color, x, y, z, count, offsetXRadius, offsetYRadius,
                                                force, xI, yI, scaleM);
}

void EffectsFeedback::SlimeParticles(BloodColor color, float x, float y, float z, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI) {
    EffectsController::CreateSlimeParticles(color, x, y, z, count, offsetXRadius, offsetYRadius,
                                            force, xI, yI);
}

void EffectsFeedback::MeleeStrike(float x, float y, float xI, float yI) {
    EffectsController::CreateMeleeStrikeEffect(x, y, xI, yI);
}

void EffectsFeedback::ReviveZombie(float x, float y) {
    EffectsController::CreateReviveZombieEffect(x, y, static_cast<engine::Transform*>(nullptr));
}

void EffectsFeedback::RedWarning(float x, float y, engine::Transform* parent) {
    EffectsController::CreateRedWarningEffect(x, y, parent);
}

void EffectsFeedback::RedWarningDiamondHuge(float x, float y, engine::Transform* parent) {
    EffectsController::CreateRedWarningDiamondHuge(x, y, parent);
}

void EffectsFeedback::Exploded(float x, float y, float offsetXRadius, float offsetYRadius,
                               float disturbRange, float delayM, float puffSpeed, float shakeM,
                               float volume, bool groundWave) {
    EffectsController::CreateExplosion(x, y, offsetXRadius, offsetYRadius, disturbRange, delayM,
                                       puffSpeed, shakeM, volume, groundWave);
}

void EffectsFeedback::ExplosionRangePop(float x, float y, float z, float range) {
    EffectsController::CreateExplosionRangePop(x, y, z, range);
}

void EffectsFeedback::Smoke(float x, float y, float delay, engine::Vector3 velocity) {
    EffectsController::CreateSmoke(x, y, delay, velocity);
}

void EffectsFeedback::WhiteFlashPop(float x, float y) {
    EffectsController::CreateWhiteFlashPop(x, y);
}

void EffectsFeedback::ShrapnelBlindStar(float x, float y, float radius, float force, float count,
                                        float xI, float yI, engine::Transform* unit) {
    EffectsController::CreateShrapnelBlindStar(x, y, radius, force, count, xI, yI, unit);
}

void EffectsFeedback::FreeLifeBubble(float x, float y) {
    EffectsController::CreateFreeLifeBubble(x, y);
}

// ---- raised by enemies, objects and vehicles ----
