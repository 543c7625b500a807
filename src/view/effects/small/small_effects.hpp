#pragma once
// Small components that level objects and effect templates carry: a fire that
// keeps burning near the camera, a wide area of drifting embers, a timed
// scatter of puffs, a target icon that arrives, rests and leaves, and the two
// that remove their object (once its particles stopped, or after a countdown).
// They only show: nothing here decides anything in the world.

#include <vector>

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class ParticleSystem;
class SpriteSM;
}  // namespace engine
class Puff;

// A fire placed in a level or on an object: flames, sparks and (when set)
// smoke while near the camera; it goes out with the block it stands on.
class FireSpawner : public engine::Behaviour {
    KAVOX_COMPONENT(FireSpawner, engine::Behaviour)

  public:
    float fireCounter = 0.0f;
    float xOffset = 0.0f, yOffset = 4.0f;
    float fireZ = 9.0f;
    float range = 4.0f;
    float frequency = 0.04f;
    bool sparks = true, smoke = false, hellSmoke = false, fire = true;
    float smokeXI = 15.0f, smokeYI = 20.0f;
    float counter = 0.0f;
    float smokeWobbleRate = 1.0f;
    float smokeWobbleXI = 5.0f;
    bool tryAttachToTerrain = false;
    float baseLifetime = 14.0f;
    float xOffScreen = 0.0f, yOffScreen = 0.0f;
    float offScreenDelay = 0.003f;
    float offScreenXBuffer = 24.0f, offScreenYBuffer = 36.0f;
    float sparkChance = 1.0f;
    // Emissions made so far (what the level's look counts on).
    int emissions = 0;

    // The block under the fire was destroyed: the fire goes out.
    void Collapse();

    void Start() override;
    void Update() override;
};

// A wide strip of embers drifting up and aside while near the camera.
class EmberSpawner : public engine::Behaviour {
    KAVOX_COMPONENT(EmberSpawner, engine::Behaviour)

  public:
    float fireCounter = 0.0f;
    float xOffset = 0.0f, yOffset = 4.0f;
    float fireZ = 9.0f;
    float xRange = 128.0f, yRange = 4.0f;
    float frequency = 0.1f;
    float xOffScreen = 0.0f, yOffScreen = 0.0f;
    float offScreenDelay = 0.003f;
    bool firstFrame = true;
    float sparkChance = 1.0f;
    // Where the embers of this frame were let go (the spread the look shows).
    std::vector<engine::Vector2> lastEmbers;
    int emissions = 0;

    void Update() override;
};

// Random puffs from two lists scattered about a point for a few seconds.
class PuffSpawner : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(PuffSpawner, engine::Behaviour)

  public:
    std::vector<engine::Ref<Puff>> foregroundPuffPrefabs, backgroundPuffPrefabs;
    float spawnTime = 4.0f;
    float foregroundSpawnRate = 0.3f, backgroundSpawnRate = 0.3f;
    bool zeroXOffset = false, zeroYOffset = false;
    float foregroundSpawnCounter = 0.0f, backgroundSpawnCounter = 0.0f;
    float x = 0.0f, y = 0.0f;
    float _curSpawnTime = 0.0f;
    // Puffs let go so far from each list.
    int foregroundSpawned = 0, backgroundSpawned = 0;

    void EffectResurrect() override {}
    void EffectDie() override;
    void EffectFirstUpdate() override;
    void Start() override;
    void Update() override;

  private:
    void SpawnFrom(const std::vector<engine::Ref<Puff>>& list);
};

// A small indicator icon: plays its arrival, rests on a frame, plays its exit
// and is removed.
class AnimatedIcon : public engine::Behaviour {
    KAVOX_COMPONENT(AnimatedIcon, engine::Behaviour)

  public:
    engine::Ref<engine::SpriteSM> sprite;
    float counter = 0.0f;
    float frameRate = 0.0334f;
    int frame = 0;
    int animatedRestFrame = 8;
    int animatedFinishFrame = 18;
    float restTime = 0.5f;
    engine::Vector2 lowerLeftPixel, pixelDimensions;
    bool forcePixelDimensions = false;
    float pixelDimensionForcedX = 4.0f;
    bool destroyOnStop = false;
    bool goingAway = false;
    bool stayOnRestFrame = false;

    // Cuts the arrival or the rest short: the exit starts half a frame later.
    void GoAway();
    bool IsGoingAway() const { return goingAway; }

    void Start() override;
    void Update() override;
};

// Removes its object once its particle system stopped playing.
class AutoDestroyParticleEffect : public engine::Behaviour {
    KAVOX_COMPONENT(AutoDestroyParticleEffect, engine::Behaviour)

  public:
    engine::Ref<engine::ParticleSystem> particles;
    void Start() override;
    void Update() override;
};

// Removes its object after a countdown.
class Autodestruct : public engine::Behaviour {
    KAVOX_COMPONENT(Autodestruct, engine::Behaviour)

  public:
    float countDown = 5.0f;
    void Update() override;
};
