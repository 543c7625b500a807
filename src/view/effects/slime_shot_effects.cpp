// The looks of the slime shots: the trails a spit ball and its drops draw, the
// drops' small pops of slime or blood, the ball's burst and its predicted
// path, each made by the scene's effects controller (nothing without one).

#include "effects/slime_shot_effects.hpp"

#include "effects/effects_controller.hpp"
#include "effects/trails/projectile_trail.hpp"

namespace {
using EC = EffectsController;
}  // namespace

SlimeShotEffects& SlimeShotEffects::Shared() {
    static SlimeShotEffects sink;
    return sink;
}

void SlimeShotEffects::SlimeTrailParticle(float x, float y, float force, float xI, float yI,
                                          float lifeM, float sizeM) {
    EC::CreateSlimeTrailParticle(x, y, force, xI, yI, lifeM, sizeM);
}

void SlimeShotEffects::BloodTrailParticle(float x, float y, float force, float xI, float yI,
                                          float lifeM, float sizeM) {
    EC::CreateBloodTrailParticle(x, y, force, xI, yI, lifeM, sizeM);
}

void SlimeShotEffects::SlimeExplosionSmall(float x, float y, float offsetXRadius,
                                           float offsetYRadius, float delayM, float puffSpeed,
                                           float shakeM, float volume, int pieces, float force,
                                           V3 normal) {
    EC::CreateSlimeExplosionSmall(x, y, offsetXRadius, offsetYRadius, 0.0f, delayM, puffSpeed,
                                  shakeM, volume, pieces, force, normal);
}

void SlimeShotEffects::BloodExplosionSmall(float x, float y, float offsetXRadius,
                                           float offsetYRadius, float delayM, float puffSpeed,
                                           float shakeM, float volume, int pieces, float force,
                                           V3 normal) {
    EC::CreateBloodExplosionSmall(x, y, offsetXRadius, offsetYRadius, 0.0f, delayM, puffSpeed,
                                  shakeM, volume, pieces, force, normal);
}

void SlimeShotEffects::ShowSlimeExplosion(float x, float y, float offsetXRadius,
                                          float offsetYRadius, float delayM, float puffSpeed,
                                          float shakeM, float volume, int extra, int pieces,
                                          float force, float flashM, V3 normal, BloodColor color) {
    // The wildlife has been stirred by the simulation: no range here.
    EC::CreateSlimeExplosion(x, y, offsetXRadius, offsetYRadius, 0.0f, delayM, puffSpeed, shakeM,
                             volume, extra, pieces, force, flashM, normal, color);
}

engine::Behaviour* SlimeShotEffects::PredictionTrailStarted(float x, float y, float z, float life,
                                                            engine::Color color) {
    return EC::CreatePredictionTrailEffect(x, y, z, life, color);
}

void SlimeShotEffects::PredictionTrailMoved(engine::Behaviour& trail, V3 position, float life) {
    // Only this sink starts the trails, so the behaviour is always one of them.
    if (auto* t = dynamic_cast<Effects::ProjectileTrail*>(&trail)) t->UpdateTrail(position, life);
}
