#pragma once
// An unseen alien nest that lets aliens out one after another while the heroes
// are near and it lies just beyond the edge of the view. The host alone
// decides a release (in network play by its own view and the views about
// every player's hero), makes the alien and tells every peer to ready it, on
// one frame everywhere, the decision delay after the host decided; a joiner
// counts the releases it is told of.

#include <string>

#include "objects/doodad.hpp"
#include "units/told_word.hpp"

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
    // A released alien readied, on this peer only: its release sounds and it
    // burns a little when `onFire`; offline it turns fully alert here too (in
    // network play the host's brain turned alert as it made it).
    void ReadyAlien(TestMarvadiAnim* newAlien, bool onFire, int seenPlayer);
    // The remote call (host only), on the others: the release is counted, and
    // at the moment `at` on the host's clock, the frame the host readies it,
    // the release sounds and `onFire` burns the alien a little. The host's
    // alien turned fully alert towards `seenPlayer` as it was made, as if it
    // had noticed the spawner, and its brain's orders bring that to the copies. A moment that is
    // not a number, or a second release while one waits, is refused (the alien stays unready); a
    // moment far ahead is held a second at most.
    void ReleaseAlien(TestMarvadiAnim* newAlien, float xI, float yI, bool onFire, int seenPlayer,
                      double at);
    // Whether a release waits for its moment here.
    bool releaseWaits = false;
    // On the host while its release waits: the alien, the hero it saw, the
    // moment and the peers its word went to.
    owners_word::Told releaseTold;
    engine::Ref<TestMarvadiAnim> releasedAlien;
    int releaseSeenPlayer = -1;
    // In the join sync of a peer that connected after the host's word went
    // (it heard none of it): the release the host holds, which the joiner
    // counts and readies at the host's moment too.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

    // The message "Activate" with a count: the releases allowed in all.
    void Activate(int count) { maxAliensSpawned = count; }
    void Activate() { maxAliensSpawned = 100000; }
    void Deactivate() { maxAliensSpawned = 0; }

    // The template the spawner releases in the running theme (empty when none).
    std::string AlienTemplate() const;
};
