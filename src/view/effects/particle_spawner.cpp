/*
 * Emits particles at a steady rate whatever the frame length, by carrying the owed fraction in
 * debt_ from frame to frame.
 */
#include "effects/particle_spawner.hpp"

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "engine/particles/particle_emitter.hpp"

KAVOX_REGISTER(ParticleSpawner) {}

void ParticleSpawner::Update() {
    if (!emitter)
        if (EffectsController* c = EffectsController::instance())
            emitter = slime ? c->slimeParticles : c->waterParticlesDrip;
    if (!emitter || rate <= 0.0f) return;
    // At rate 20 a frame of 0.08 s adds 1.6: one particle falls now and 0.6 is kept.
    debt_ += rate * engine::Time::deltaTime();
    while (debt_ >= 1.0f) {
        debt_ -= 1.0f;
        engine::ParticleEmitter& e = *emitter;
        const engine::Vector2 u = EffectsRandom::insideUnitCircle();
        e.Emit(transform().position(), {u.x * force, u.y * force, 0.0f},
               EffectsRandom::Range(e.minSize, e.maxSize),
               EffectsRandom::Range(e.minEnergy, e.maxEnergy), color);
    }
}
