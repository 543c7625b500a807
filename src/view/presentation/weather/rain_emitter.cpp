/*
 * Turns a random rate into whole drops. Update adds rate times frame time to due_, starts one drop
 * for each whole unit and carries the fraction over: 100 a second over 0.025 s adds 2.5, so two
 * drops start and 0.5 waits.
 */
#include "presentation/weather/rain_emitter.hpp"

#include "core/random/effects_random.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/time/time.hpp"

void RainEmitter::Update() {
    if (follow) {
        const engine::Vector3 f = follow->position();
        transform().SetPosition({f.x - 25.0f, f.y + 300.0f, 0.0f});
    }
    if (!emit) {
        due_ = 0.0f;
        return;
    }
    const float rate = EffectsRandom::Range(minEmission, maxEmission);
    due_ += rate * engine::Time::deltaTime();
    auto* system = GetComponent<engine::ParticleSystem>();
    const engine::Vector3 at = transform().position();
    for (; due_ >= 1.0f; due_ -= 1.0f) {
        ++emitted_;
        // The drop is counted before this test, so Emitted also advances without a particle
        // system.
        if (!system) continue;
        engine::ParticleEmitParams p;
        p.position = {at.x + (EffectsRandom::value() - 0.5f) * width, at.y, 0};
        p.velocity = worldVelocity;
        system->Emit(p);
    }
}

void RainEmitter::Slant(engine::Vector3 push, engine::Vector3 velocity) {
    force = push;
    worldVelocity = velocity;
    if (auto* system = GetComponent<engine::ParticleSystem>()) system->gravity = push;
}

KAVOX_REGISTER(RainEmitter) {}
