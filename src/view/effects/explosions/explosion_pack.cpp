/*
 * Builds explosion layouts from child sprites and spawns explosions from them. The SpawnExplosion
 * overloads all end in the one taking a V3 and two output lists, which spawns a single burst for a
 * small size or picks a layout, scales and turns it, and spawns one burst per circle.
 * UpdateConfiguration fills the parallel lists and the largest circle scale which that choice and
 * loop depend on.
 */
#include "effects/explosions/explosion_pack.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "engine/render/sprite_sm.hpp"

KAVOX_REGISTER(ExplosionPackConfiguration) {}
KAVOX_REGISTER(Explosion) {}

void ExplosionPackConfiguration::UpdateConfiguration() {
    std::vector<ParticleData> data;
    for (engine::Transform* child : transform().children()) {
        if (!child->gameObject().GetComponent<engine::SpriteSM>()) continue;
        // The largest axis stands for the circle's scale, so a stretched sprite counts by its
        // longest side.
        const engine::Vector3 p = child->localPosition(), s = child->localScale();
        data.push_back({p, std::max({s.x, s.y, s.z}), p.magnitude()});
    }
    // With no sprite children the layout already stored is kept, not emptied.
    if (data.empty()) return;
    // Circles at equal distance keep their child order, so a rebuild gives the same lists.
    std::stable_sort(data.begin(), data.end(), [](const ParticleData& a, const ParticleData& b) {
        return ParticleDistanceComparer::Compare(a, b) < 0;
    });
    CirclePositions.clear();
    CircleScales.clear();
    CircleDistances.clear();
    MaximumCircleScale = 0.0f;
    for (const ParticleData& d : data) {
        CirclePositions.push_back(d.Position);
        CircleScales.push_back(d.Scale);
        CircleDistances.push_back(d.Distance);
        MaximumCircleScale = std::max(MaximumCircleScale, d.Scale);
    }
    CircleCount = static_cast<int>(data.size());
}

int ParticleDistanceComparer::Compare(const ExplosionPackConfiguration::ParticleData& x,
                                      const ExplosionPackConfiguration::ParticleData& y) {
    return x.Distance < y.Distance ? -1 : (x.Distance > y.Distance ? 1 : 0);
}

void Explosion::SpawnExplosion(engine::Vector2 position, float size, bool spawnExtras) {
    SpawnExplosion(V3{position.x, position.y, -5.0f}, size, spawnExtras);
}

void Explosion::SpawnExplosion(V3 position, float size, bool spawnExtras) {
    std::vector<V3> positions;
    std::vector<float> sizes;
    SpawnExplosion(position, size, spawnExtras, positions, sizes);
}

void Explosion::SpawnExplosion(engine::Vector2 position, float size, bool spawnExtras,
                               std::vector<V3>& positions, std::vector<float>& sizes) {
    SpawnExplosion(V3{position.x, position.y, -5.0f}, size, spawnExtras, positions, sizes);
}

void Explosion::SpawnExplosion(V3 position, float size, bool spawnExtras,
                               std::vector<V3>& positions, std::vector<float>& sizes) {
    // Cleared first so that reused lists describe this explosion alone; they stay empty when no
    // layout can be used.
    positions.clear();
    sizes.clear();
    if (spawnExtras) SpawnExtras(position, size);
    if (size < _maxParticleSize) {
        SpawnExplosionParticle(position, size, 1.0f, 0.0f);
        positions.push_back(position);
        sizes.push_back(size);
        return;
    }
    if (_configurations.empty()) return;
    ExplosionPackConfiguration* chosen = nullptr;
    for (auto& c : _configurations) {
        if (!c) continue;
        // The first layout whose largest circle fits wins, so list order matters. For size 100,
        // container 50 and largest circle 10, the burst is 10 * 2 = 20, within the default 32; a
        // largest circle of 20 gives 40 and the search goes on.
        if (c->MaximumCircleScale * (size / c->ContainerScale) <= _maxParticleSize) {
            chosen = c.get();
            break;
        }
    }
    // When none fits, the last layout is used even though its bursts exceed the maximum.
    if (!chosen) chosen = _configurations.back().get();
    if (!chosen) return;
    const float a = size / chosen->ContainerScale;
    // The layout turned about the view axis by a random angle.
    const float angle = EffectsRandom::Range(-180.0f, 180.0f) * 0.017453292f;
    const float c = std::cos(angle), s = std::sin(angle);
    // Grows with the layout's own container, not the requested size: 50 gives 1.5, and from 100
    // upwards it stays at 2.
    const float lifetime = 1.0f + std::min(1.0f, 0.01f * chosen->ContainerScale);
    for (std::size_t j = 0; j < chosen->CirclePositions.size(); ++j) {
        const V3 local = chosen->CirclePositions[j] * a;
        const V3 world{position.x + local.x * c - local.y * s,
                       position.y + local.x * s + local.y * c, position.z + local.z};
        // Scaled by the same factor as the positions, so the circles keep their overlap at any
        // size.
        const float burst = a * chosen->CircleScales[j];
        // The delay uses unscaled distances, so it doesn't depend on explosion size: a circle 25
        // from the centre of a container of 50 waits 0.06.
        SpawnExplosionParticle(world, burst, lifetime,
                               chosen->CircleDistances[j] * 0.12f / chosen->ContainerScale);
        positions.push_back(world);
        sizes.push_back(burst);
    }
}

void Explosion::SpawnExtras(V3 position, float size) {
    // Each prefab is optional; an unset ring is skipped and the other still plays.
    for (auto* ring : {&_shockwaveSolidPrefab, &_shockwaveOutlinePrefab}) {
        if (!*ring) continue;
        auto& copy = engine::Instantiate(**ring, position, {});
        // Equal minimum and maximum leave no random spread, so both rings start at the same size.
        copy.minStartSize = copy.maxStartSize = size * 1.25f;
        copy.Play();
    }
    if (_streakParticlePrefab) {
        auto& copy = engine::Instantiate(*_streakParticlePrefab, position, {});
        copy.minStartSize = size;
        copy.maxStartSize = size * 1.5f;
        copy.Play();
    }
}

void Explosion::SpawnExplosionParticle(V3 position, float size, float lifetimeMultiplier,
                                       float delay) {
    if (!_explosionParticlePrefab) return;
    auto& copy = engine::Instantiate(*_explosionParticlePrefab, position, {});
    copy.startDelay = delay;
    copy.minStartSize = copy.maxStartSize = size;
    copy.startLifetimeMultiplier = lifetimeMultiplier;
}
