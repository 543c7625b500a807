#pragma once
// Particle-system explosions. A small one is one burst; a big one is a pack of
// bursts laid out like a cluster of circles, each starting a little later the
// farther it lies from the centre, so the fireball seems to grow outward. The
// layouts are configurations of circles tried in order; extras add a solid and
// an outlined shock-wave ring and a burst of streaks.

#include <vector>

#include "engine/engine.hpp"
#include "engine/particles/particle_system.hpp"

class ExplosionPackConfiguration : public engine::Behaviour {
    KAVOX_COMPONENT(ExplosionPackConfiguration, engine::Behaviour)

  public:
    struct ParticleData {
        engine::Vector3 Position;
        float Scale = 0.0f;
        float Distance = 0.0f;
    };

    ExplosionPackConfiguration() = default;
    float ContainerScale = 1.0f;
    float MaximumCircleScale = 0.0f;
    int CircleCount = 0;
    std::vector<engine::Vector3> CirclePositions;
    std::vector<float> CircleScales;
    std::vector<float> CircleDistances;

    // Rebuilds the layout from the sprites of the object's children.
    void UpdateConfiguration();
};

// Orders explosion-pack circles by their distance from the centre.
struct ParticleDistanceComparer {
    static int Compare(const ExplosionPackConfiguration::ParticleData& x,
                       const ExplosionPackConfiguration::ParticleData& y);
};

class Explosion : public engine::Behaviour {
    KAVOX_COMPONENT(Explosion, engine::Behaviour)

  public:
    Explosion() = default;
    using V3 = engine::Vector3;
    engine::Ref<engine::ParticleSystem> _explosionParticlePrefab, _shockwaveSolidPrefab,
        _shockwaveOutlinePrefab, _streakParticlePrefab;
    std::vector<engine::Ref<ExplosionPackConfiguration>> _configurations;
    float _maxParticleSize = 32.0f;

    float MaxParticleSize() const { return _maxParticleSize; }
    const std::vector<engine::Ref<ExplosionPackConfiguration>>& Configurations() const {
        return _configurations;
    }

    void SpawnExplosion(engine::Vector2 position, float size, bool spawnExtras);
    void SpawnExplosion(V3 position, float size, bool spawnExtras);
    void SpawnExplosion(engine::Vector2 position, float size, bool spawnExtras,
                        std::vector<V3>& positions, std::vector<float>& sizes);
    void SpawnExplosion(V3 position, float size, bool spawnExtras, std::vector<V3>& positions,
                        std::vector<float>& sizes);
    void SpawnExtras(V3 position, float size);
    void SpawnExplosionParticle(V3 position, float size, float lifetimeMultiplier, float delay);
};
