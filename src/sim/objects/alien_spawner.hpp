#pragma once
// An unseen alien nest that lets aliens out one after another while the heroes
// are near and it lies just beyond the edge of the view. The host alone
// decides a release (in network play by its own view and the views about
// every player's hero), makes the alien and tells every peer to ready it; a
// joiner counts the releases it is told of.

#include <string>

#include "objects/doodad.hpp"

class TestMarvadiAnim;

class AlienSpawner : public Doodad {
    KAVOX_COMPONENT(AlienSpawner, Doodad)

  public:
    bool isDestroyed = false;
    bool spawnFaceHHuggers = true;
    bool spawnSnakes = false;
    int maxAliensSpawned = 1000000;
    float spawningCounter = 1.0f;
    float spawningRate = 1.2f;
    int aliensSpawnedCount = 0;

    void Update() override;
    // Marks it spent and tells joining peers it collapsed.
    void Collapse() override;

    // The host's release: the nearest hero's number within 400 x 200, the
    // theme's alien of this spawner's kind, made for all peers above it.
    void SpawnAlien();
    // The remote call (host only): the new alien turns fully alert towards
    // `seenPlayer`, as if it had noticed the spawner; `onFire` burns it a little.
    void ReleaseAlien(TestMarvadiAnim* newAlien, float xI, float yI, bool onFire, int seenPlayer);

    // The message "Activate" with a count: the releases allowed in all.
    void Activate(int count) { maxAliensSpawned = count; }
    void Activate() { maxAliensSpawned = 100000; }
    void Deactivate() { maxAliensSpawned = 0; }

    // The template the spawner releases in the running theme (empty when none).
    std::string AlienTemplate() const;
};
