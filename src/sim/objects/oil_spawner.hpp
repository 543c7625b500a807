#pragma once
// A stream of oil blobs: made beside a shot pipe (or where an oil barrel rolls
// over), it throws one blob every spawnTime seconds until its count is spent.
// A pipe's spawner then clears the pipe's leak, lets its blobs go (marked to
// shrink away) and destroys itself. It runs alike on every peer whatever each
// camera sees, and its draws come from a stream seeded by its place and the
// level's seed, so every peer throws the same blobs.

#include <deque>

#include "core/random/randomf.hpp"
#include "engine/math/vector.hpp"
#include "objects/doodad.hpp"

class PipeBlock;

namespace World::Doodads {

class DoodadOilParticle;

class DoodadOilSpawner : public Doodad {
    KAVOX_COMPONENT(DoodadOilSpawner, Doodad)

  public:
    engine::Vector2 force{0, 0};
    float spawnTime = 0.05f;
    float particleTtl = 5.0f;
    float offset = 0.0f;
    float _deltaTime = 0.0f;
    bool loop = false;
    int numParticlesToSpawn = 0;
    int maxNumParticlesToSpawn = 0;
    engine::Ref<PipeBlock> attatchedPipe;
    bool _explode = false;
    std::deque<engine::Ref<DoodadOilParticle>> _particles;
    engine::Vector2 _startingForce{0, 0};
    Randomf random{0};

    // A spawner at `at` (a bare object: it draws nothing itself).
    static DoodadOilSpawner* Create(engine::Vector2 at);
    // A seeded stream for the draws of a spawner at this place.
    static Randomf StreamAt(engine::Vector2 at);

    void Awake() override;
    void Init(int numParticlesToSpawn_, int maxNumParticlesToSpawn_, bool loop_,
              engine::Vector2 force_, float spawnTime_, bool explode, PipeBlock* attatchedPipe_);
    void Update() override;
};

}  // namespace World::Doodads
