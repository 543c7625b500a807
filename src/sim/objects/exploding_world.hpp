#pragma once
// The explosion run's chaser: a wall of explosions at the trailing edge of the
// forced-scroll camera, crushing and burning whatever it catches. It acts only
// in the explosion run. Each peer runs its own with its own random draws (the
// effects' stream); the damage goes through the usual damage rules.

#include "engine/engine.hpp"

class ExplodingWorld : public engine::Behaviour {
    KAVOX_COMPONENT(ExplodingWorld, engine::Behaviour)

  public:
    float explosionCounter = 0.0f;
    int explosionCount = 5;
    float explosionInterval = 0.2f;
    int explosionIndex = 0;
    // Explosions on a left edge, for the zigzag.
    int count = 0;
    // Quiet after the start countdown.
    float delay = 2.8f;
    float worldScreenWidth = 400.0f, worldScreenHeight = 272.0f;
    float t = 0.0f;
    // Explosions made, counted for the curious (tests, the debug view).
    int explosionsMade = 0;

    void Start() override;
    void Update() override;
    // One explosion at (x, y); nothing, and false, with no collider within 24.
    virtual bool MakeEffects(float x, float y);
    void PlayDeathSound();

  private:
    void RiseAlongTheLeftEdge();
    void RunAlongAnEdge(bool top);
};
