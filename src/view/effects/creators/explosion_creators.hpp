#pragma once
// The look, sound and side effects of every explosion: four sizes of fire
// explosion, one over a rectangle of cells, slime and blood explosions with a
// radial blood spray, a ground wave's poofs, the range pop, fire trails, the
// nuclear explosion and the explosion sounds. A creator never damages: the
// caller does the damage and then calls a creator to show it. (The ground waves
// themselves knock and hurt, so the simulation runs them: ExplosionGroundWave.)

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "units/unit_enums.hpp"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine
class ExplosionRangePop;

struct ExplosionCreators {
    using V3 = engine::Vector3;

    static void CreateSmallExplosion(float x, float y, float z, float shakeM, float volume);
    static void CreateExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                float disturbRange, float delayM, float puffSpeed, float shakeM,
                                float volume);
    static void CreateExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                float disturbRange, float delayM, float puffSpeed, float shakeM,
                                float volume, bool complexExplosion, int sparkCount, bool whitePop);
    static void CreateExplosionInRectangle(V3 bottonLeft, int widthInBlocks, int heightInBlocks,
                                           float randomOffset, float delayM, float puffSpeed,
                                           float xi, float yi, float shakeM, float volume,
                                           bool groundWave, bool debugDraw);
    static void CreateHugeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                    float disturbRange, float delayM, float puffSpeed, float shakeM,
                                    float volume, int extraExplosionsCount, int shrapnelCount,
                                    float shrapnelForce, float lowPassFrequencyLossM,
                                    float flashEffectM);
    static void CreateMassiveExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                       float disturbRange, float delayM, float puffSpeed,
                                       float shakeM, float volume, int extraExplosionsCount,
                                       int shrapnelCount, float shrapnelForce,
                                       float lowPassFrequencyLossM, float flashEffectM);
    static void CreateSlimeExplosionSmall(float x, float y, float offsetXRadius,
                                          float offsetYRadius, float disturbRange, float delayM,
                                          float puffSpeed, float shakeM, float volume,
                                          int shrapnelCount, float shrapnelForce, V3 normal);
    static void CreateBloodExplosionSmall(float x, float y, float offsetXRadius,
                                          float offsetYRadius, float disturbRange, float delayM,
                                          float puffSpeed, float shakeM, float volume,
                                          int shrapnelCount, float shrapnelForce, V3 normal);
    static void CreateSlimeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                     float disturbRange, float delayM, float puffSpeed,
                                     float shakeM, float volume, int extraExplosionsCount,
                                     int shrapnelCount, float shrapnelForce, float flashEffectM,
                                     V3 normal, BloodColor bloodColor);
    // Blood on the terrain blocks around the point, one ray every 2π / rays.
    static void SprayBlood(BloodColor bloodColor, int rays, float x, float y, float range);
    static void CreateNuclearExplosion(float x, float y, float z);
    static void CreateTravellingExplosion(float, float, float, engine::Vector2, float) {}
    static engine::ParticleSystem* CreateFireTrail(engine::Transform* parent, V3 localOffset);
    static engine::ParticleSystem* CreateSmallFireTrail(engine::Transform* parent, V3 localOffset);
    // One dust poof of a ground wave (a shock wave's when `shock`), its bottom
    // cropped by `crop`, set behind the ground when the wave is in the air.
    static void CreateGroundWavePoof(bool shock, float x, float y, float crop, bool inAir);
    static ExplosionRangePop* CreateExplosionRangePop(float x, float y, float z, float range);
    static void SpawnExplosion(engine::Vector2 position, float size, bool spawnExtras);
    static void SpawnExplosion(V3 position, float size, bool spawnExtras);
    static void SpawnExplosion(engine::Vector2 position, float size, bool spawnExtras,
                               std::vector<V3>& positions, std::vector<float>& sizes);
    static void SpawnExplosion(V3 position, float size, bool spawnExtras,
                               std::vector<V3>& positions, std::vector<float>& sizes);
    static void PlayExplosionSound(float x, float y, float volume);
    static engine::AudioSource* PlayExplosionHugeSound(float x, float y, float volume,
                                                       bool ignoreFilters);
    static engine::AudioSource* PlayExplosionMassiveSound(float x, float y, float volume,
                                                          bool ignoreFilters);
    static engine::AudioSource* PlaySmallSlimeExplosionSound(float x, float y, float volume,
                                                             bool ignoreFilters);
    static engine::AudioSource* PlaySlimeExplosionSound(float x, float y, float volume,
                                                        bool ignoreFilters);
};
