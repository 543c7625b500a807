#pragma once
// The one-shot effects of the level (pops, puffs, sparks). The particle work
// installs the backend that draws them; until one is installed the calls draw
// nothing. Each engine keeps its own backend, so peers in one process do not
// share their effects.

#include <memory>

class EffectsBackend {
  public:
    virtual ~EffectsBackend() = default;
    virtual void ProjectilePop(float x, float y) = 0;
    virtual void ProjectileLargePop(float x, float y) = 0;
};

class EffectsController {
  public:
    // Null removes the backend.
    static void SetBackend(std::shared_ptr<EffectsBackend> backend);
    // A small pop of a projectile (a flicker puff and a glow) at the point.
    static void CreateProjectilePopEffect(float x, float y);
    static void CreateProjectileLargePopEffect(float x, float y);
};
