#pragma once
// Heat rising off something hot: small distortion rings let go at a steady
// rate while the spot is near the view, scattered a little about a point above
// it and drifting as set. Neighbouring spawners start out of step (each begins
// a different quarter of its period in, by the order they started). A spawner
// beyond the view waits before it looks again, longer the farther off it is
// (up to 5 s). Looks only: each peer draws its own from the effects' stream.

#include "core/singletons/engine_value.hpp"
#include "engine/engine.hpp"

class HeatWaveSpawner : public engine::Behaviour {
    KAVOX_COMPONENT(HeatWaveSpawner, engine::Behaviour)

  public:
    float fireCounter = 0.0f;
    float xOffset = 0.0f, yOffset = 4.0f;
    float fireZ = 40.0f;
    float range = 4.0f;
    float frequency = 0.34f;
    engine::Vector3 velocity;
    float xOffScreen = 0.0f, yOffScreen = 0.0f;
    float offScreenDelay = 0.003f;
    // Spawners started so far in this engine.
    static inline EngineValue<int> heatWaveSpawnerCount;

    // Rings let go so far, and where the last one was.
    int released = 0;
    engine::Vector3 lastRing;

    void Start() override;
    void Update() override;
};
