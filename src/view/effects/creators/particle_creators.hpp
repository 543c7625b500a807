#pragma once
// Putting particles into the emitters and particle systems of the level: single
// particles, plumes and trails, flames, the shader explosions chosen by size,
// the small explosion sound, and the sand and metal sprays coloured by the theme.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "feedback/explosion_size.hpp"

namespace engine {
class ParticleEmitter;
class ParticleSystem;
}  // namespace engine

struct ParticleCreators {
    using Emitter = engine::ParticleEmitter;
    using System = engine::ParticleSystem;

    // One particle at rest with the emitter's drawn size and energy.
    static void CreateParticle(Emitter* emitter, float x, float y, float z);
    // At (x, y, 1), flying by a point u in the unit circle times force plus (xI, yI).
    static void CreateParticle(Emitter* emitter, float x, float y, float force, float xI, float yI);
    static void CreateParticle(Emitter* emitter, float x, float y, float z, float force, float xI,
                               float yI, float lifeM, float sizeM);
    static void CreateParticle(Emitter* emitter, float x, float y, float z, float force, float xI,
                               float yI, float zI, float lifeM, float sizeM);
    static void CreateParticle(Emitter* emitter, float x, float y, float force, float xI, float yI,
                               engine::Color color);
    static void CreateParticle(Emitter* emitter, float x, float y, float z, engine::Color color);
    // One particle of a system with the position, start size and velocity given.
    static void CreateParticle(System* system, engine::Vector3 position, float radius,
                               engine::Vector3 velocity);
    // One particle of a system at the position only.
    static void CreateParticle(System* system, float x, float y, float z);
    static void CreateParticle(System* system, engine::Vector3 position);

    static void CreateBackgroundFlameParticle(float x, float y);
    static void CreateBackgroundFlameParticle(float x, float y, float z);
    static void CreateFlameParticle(float x, float y);
    static void CreateFlameParticle(float x, float y, float z);
    static void CreateOilyFlameParticle(float x, float y);
    static void CreateOilyFlameParticle(float x, float y, float z);
    static void CreateSummonMagicParticle(float x, float y, float xI, float yI);
    static void CreateExplosionParticle(engine::Vector2 position, float size,
                                        engine::Vector2 velocity);
    static void CreatePlumeParticle(float x, float y, float force, float xI, float yI, float lifeM,
                                    float sizeM);
    static void CreatePlumeParticle(float x, float y, float z, float force, float xI, float yI,
                                    float lifeM, float sizeM);
    static void CreateSlimeTrailParticle(float x, float y, float force, float xI, float yI,
                                         float lifeM, float sizeM);
    static void CreateSlimeTrailParticle(float x, float y, float z, float force, float xI, float yI,
                                         float lifeM, float sizeM);
    static void CreateBloodTrailParticle(float x, float y, float force, float xI, float yI,
                                         float lifeM, float sizeM);
    static void CreateBloodTrailParticle(float x, float y, float z, float force, float xI, float yI,
                                         float lifeM, float sizeM);
    static void CreateBlackPlumeParticle(float x, float y, float z, float force, float xI, float yI,
                                         float lifeM, float sizeM);
    static void CreatePitchBlackPlumeParticle(float x, float y, float z, float force, float xI,
                                              float yI, float lifeM, float sizeM);
    static void CreateHellPlumeParticle(float x, float y, float z, float force, float xI, float yI,
                                        float lifeM, float sizeM);
    static void CreatePurplePlumeParticle(float x, float y, float z, float force, float xI,
                                          float yI, float lifeM, float sizeM);
    static void CreatePinkPlumeParticle(float x, float y, float z, float force, float xI, float yI,
                                        float lifeM, float sizeM);
    static void CreateShaderExplosion(ExplosionSize size, engine::Vector3 position, float delay);
    static void CreateDepletedUraniumExplosion(engine::Vector2 position);
    static void PlaySmallExplosionSound(float x, float y, float volume);
    static void CreateSandParticles(Emitter* emitter, float x, float y, int count,
                                    float offsetRadius, float force, float xI, float yI);
    static void CreateSandParticles(float x, float y, int count, float offsetRadius, float force,
                                    float xI, float yI);

    // ---- the emission primitives every spray is made of ----
    // White, each particle within R of the point, size and energy drawn apart.
    static void CreateParticles(Emitter* emitter, float x, float y, int count, float offsetRadius,
                                float force, float xI, float yI);
    static void CreateParticles(Emitter* emitter, float x, float y, int count, float offsetRadius,
                                float force, float xI, float yI, engine::Color color,
                                float angularVelocityMin, float angularVelocityMax);
    static void CreateParticles(Emitter* emitter, float x, float y, int count, float xOffsetRadius,
                                float yOffsetRadius, float force, float xI, float yI,
                                engine::Color color, float angularVelocityMin,
                                float angularVelocityMax);
    // `z` is the depth speed; one random fraction sets both size and energy.
    static void CreateParticles(Emitter* emitter, float x, float y, float z, int count,
                                float xOffsetRadius, float yOffsetRadius, float force, float xI,
                                float yI, engine::Color color, float angularVelocityMin,
                                float angularVelocityMax);
    static void CreateParticles(Emitter* emitter, float x, float y, float z, int count,
                                float xOffsetRadius, float yOffsetRadius, float force, float xI,
                                float yI, engine::Color color1, engine::Color color2,
                                float angularVelocityMin, float angularVelocityMax);
};
