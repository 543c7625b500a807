/*
 * Times and throws oil blobs, holding references to them in a queue with the oldest in front. Init
 * has to come after Awake, which would otherwise overwrite the force it was given. Update first
 * looks for the end of a pipe's stream, then throws at most one blob, then lets the oldest go
 * while the queue is over its limit.
 */
#include "objects/oil_spawner.hpp"

#include <cmath>

#include "map/map.hpp"
#include "net/networking.hpp"
#include "objects/oil_particle.hpp"
#include "terrain/pipe_block.hpp"

namespace World::Doodads {

Randomf DoodadOilSpawner::StreamAt(engine::Vector2 at) {
    // Flooring puts x = -0.5 in cell -1 rather than in cell 0, and the unsigned sum wraps without
    // undefined overflow. The place (40, 20) is cell (2, 1) and adds 120567 to the level's seed.
    const auto c = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(at.x / 16.0f)));
    const auto r = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(at.y / 16.0f)));
    return Randomf(static_cast<int>(c * 7919u + r * 104729u +
                                    static_cast<std::uint32_t>(Networking::RandomSeed())));
}

DoodadOilSpawner* DoodadOilSpawner::Create(engine::Vector2 at) {
    engine::GameObject& go = engine::Engine::Current().CreateObject("Oil Spawner");
    go.transform().SetPosition({at.x, at.y, 0});
    return &go.AddComponent<DoodadOilSpawner>();
}

void DoodadOilSpawner::Awake() {
    Doodad::Awake();
    _deltaTime = 0.0f;
    _startingForce = force;
    _particles.clear();
    const engine::Vector3 p = transform().position();
    random = StreamAt({p.x, p.y});
}

void DoodadOilSpawner::Init(int numParticlesToSpawn_, int maxNumParticlesToSpawn_, bool loop_,
                            engine::Vector2 force_, float spawnTime_, bool explode,
                            PipeBlock* attatchedPipe_) {
    numParticlesToSpawn = numParticlesToSpawn_;
    maxNumParticlesToSpawn = maxNumParticlesToSpawn_;
    loop = loop_;
    _startingForce = force_;
    spawnTime = spawnTime_;
    _explode = explode;
    attatchedPipe = attatchedPipe_;
}

void DoodadOilSpawner::Update() {
    Doodad::Update();
    if (Map::State().isEditing) return;
    _deltaTime += engine::Time::deltaTime();
    if (numParticlesToSpawn < 1 && attatchedPipe.get()) {
        attatchedPipe->isCreatingOil = false;
        for (auto& blob : _particles)
            if (DoodadOilParticle* b = blob.get()) b->ShrinkToDeath(7.0f);
        _particles.clear();
        engine::Destroy(gameObject());
        return;
    }
    if (!((_deltaTime > spawnTime && numParticlesToSpawn >= 1) || loop)) return;
    // The leftover is dropped, not carried over: with 0.02 s frames and a 0.05 s gap a blob goes
    // every 0.06 s.
    _deltaTime = 0.0f;
    --numParticlesToSpawn;
    const engine::Vector3 p = transform().position();
    const float side = _startingForce.x > 0 ? 1.0f : (_startingForce.x < 0 ? -1.0f : 0.0f);
    engine::Vector2 f = _startingForce;
    // Braces evaluate left to right, so x is drawn before y on every peer.
    if (_explode)
        f = {static_cast<float>(random.Range(-50, 49)), static_cast<float>(random.Range(250, 349))};
    _particles.emplace_back(
        DoodadOilParticle::Spawn({p.x + offset * side, p.y}, particleTtl, f, _explode));
    // References to blobs already gone still count towards the limit until they reach the front.
    while (static_cast<int>(_particles.size()) > maxNumParticlesToSpawn && !_particles.empty()) {
        if (DoodadOilParticle* b = _particles.front().get()) b->ShrinkToDeath();
        _particles.pop_front();
    }
}

}  // namespace World::Doodads

KAVOX_REGISTER(World::Doodads::DoodadOilSpawner) {}
