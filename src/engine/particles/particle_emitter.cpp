/*
 * Makes particles and moves them on each frame. Both the timed emission in Update and the counted
 * Emit go through EmitOwn, which draws random values and hands them to the Emit that fills a
 * Particle for Add. Update emits before it simulates, so a new particle is already aged by the
 * frame that made it, and clears dead ones last.
 */
#include "engine/particles/particle_emitter.hpp"

#include <cmath>

#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"

namespace engine {

KAVOX_REGISTER(ParticleEmitter) {
    t.Property("emit", &ParticleEmitter::emit);
    t.Property("minSize", &ParticleEmitter::minSize);
    t.Property("maxSize", &ParticleEmitter::maxSize);
    t.Property("minEnergy", &ParticleEmitter::minEnergy);
    t.Property("maxEnergy", &ParticleEmitter::maxEnergy);
}

bool ParticleEmitter::Emit(Vector3 position, Vector3 velocity, float size, float energy,
                           Color color) {
    return Emit(position, velocity, size, energy, color, 0.0f, 0.0f);
}

bool ParticleEmitter::Emit(Vector3 position, Vector3 velocity, float size, float energy,
                           Color color, float rotation, float angularVelocity) {
    Particle p;
    p.position = position;
    p.velocity = velocity;
    p.size = size;
    // Update counts energy down, while startEnergy keeps the full amount.
    p.energy = p.startEnergy = energy;
    p.color = color;
    p.rotation = rotation;
    p.angularVelocity = angularVelocity;
    if (randomFrame) p.frame = RandomFrame();
    return Add(p);
}

void ParticleEmitter::EmitOwn() {
    const Vector3 at = transform().position();
    // Each axis draws on its own, so the offsets fill a box: a draw of 0 gives -ellipsoid.x, 0.5
    // gives 0.
    Vector3 offset{(Random01() * 2.0f - 1.0f) * ellipsoid.x,
                   (Random01() * 2.0f - 1.0f) * ellipsoid.y,
                   (Random01() * 2.0f - 1.0f) * ellipsoid.z};
    Vector3 v = worldVelocity + Vector3{(Random01() * 2.0f - 1.0f) * rndVelocity.x,
                                        (Random01() * 2.0f - 1.0f) * rndVelocity.y,
                                        (Random01() * 2.0f - 1.0f) * rndVelocity.z};
    const float size = minSize + (maxSize - minSize) * Random01();
    const float energy = minEnergy + (maxEnergy - minEnergy) * Random01();
    Emit(at + offset, v, size, energy, Color::white());
}

// Works whatever the emit flag says; a count of zero or less makes none.
void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOwn();
}

void ParticleEmitter::Update() {
    const float dt = Time::deltaTime();
    if (emit && maxEmission > 0.0f) {
        // The fraction is carried over: a rate of 60 with dt 0.02 adds 1.2, so one particle is
        // made and 0.2 waits.
        emissionDebt_ += dt * (minEmission + (maxEmission - minEmission) * Random01());
        while (emissionDebt_ >= 1.0f) {
            emissionDebt_ -= 1.0f;
            EmitOwn();
        }
    }
    if (simulates && dt > 0.0f) {
        // Damping is the share of velocity left after one second, whatever the frame rate: 0.25
        // over half a second keeps 0.5.
        const float keep = damping >= 1.0f ? 1.0f : std::pow(std::max(damping, 0.0f), dt);
        for (Particle& p : particles_) {
            p.energy -= dt;
            // Moves by the velocity from before this frame's force and damping.
            p.position += p.velocity * dt;
            p.velocity += force * dt;
            if (keep != 1.0f) p.velocity *= keep;
            p.rotation += p.angularVelocity * dt;
            if (sizeGrow != 0.0f) p.size = std::max(0.0f, p.size + p.size * sizeGrow * dt);
        }
    }
    RemoveDead();
}

}  // namespace engine
