#pragma once
// A building door that keeps letting enemy soldiers out while it is on screen, a
// few alive at a time: each walks out beside the door and on into the level.
// Heroes who come close make it wobble and give way; a door giving way pours out
// a last rush of burning soldiers and then blows up.
//
// The host alone decides a release: it spawns the soldier over the network and
// tells every peer to let him out of this door (`ReleaseMook`). The host also
// decides that heroes brought the door down and tells the others, once
// (`TriggerCollapse`); every peer, the host too, starts the collapse a tenth of
// a second after the host's word on the host's clock, so every peer's door
// falls on one frame; the collapse, its timers and the blast then run on every
// peer, with draws from the door's own stream, seeded by its cell, so every
// peer's door falls alike. A joiner's copy never looks for heroes near it.

#include <string>

#include "ai/decision_time.hpp"
#include "ai/grid_path_finder.hpp"
#include "engine/math/seeded_stream.hpp"
#include "objects/doodad.hpp"

class Mook;
class TestMarvadiAnim;

class MookDoor : public Doodad {
    KAVOX_COMPONENT(MookDoor, Doodad)

  public:
    MookDoor() { attatchToTerrain = true; }

    // ---- template values ----
    // The soldiers it lets out; empty: the level theme's soldier and suicide
    // soldier.
    std::string mookPrefab, mookSuicidePrefab;
    float spawningRate = 1.0f;
    int maxMookCount = 3, maxMookCountAfterCollapse = 0, maxMooksOnCollapse = 8;
    bool closedAtStart = false, collapseWhenNear = true, mooksAlwaysWalkOut = false;
    bool spawnEscapingUnitsOnFire = true, explodeAtEnd = true, mooksStartSuspicious = false;
    int limitedNumberOfMooks = -1;
    float chanceToSpawnSuicideMook = 0.33f;
    // The map's door list forgets the door when it goes; otherwise the list keeps
    // its reference, which reads as absent from then on.
    bool isEmptyInDoor = false;

    // ---- state ----
    bool spawning = true;
    float spawningCounter = 0.0f;
    int mookCount = 0;
    float destroyedDelay = 0.0f;
    bool isDestroyed = false;
    float thinkCounter = 0.0f;
    float nearbyCounter = 0.0f;
    int numMooksSpawned = 0;
    // Releases still to go along the alarm's route (a scout's alarm gives 5).
    int alarmedMookCount = 0, maxAlarmedMooksCount = 5;
    // The route from the door to where the scout saw the hero.
    NavPath path;

    void Start() override;
    void Update() override;
    // Every peer, from the host: lets `newMook` out of this door (he steps out
    // beside it and walks on), burning when `onFire`; one of the alarm's when
    // `alarmed` (he marches along its route and is not counted as the door's).
    // The host's count of the alarm's releases decides it: a copy's count,
    // set by the scout on every peer, is never counted down.
    void ReleaseMook(TestMarvadiAnim* newMook, float xI, float yI, bool onFire, bool alarmed);
    // One of this door's soldiers died.
    void RemoveMook(Mook* mook);
    // Every peer, from the host: heroes brought the door down (the collapse
    // starts the decision delay after the host's word).
    void TriggerCollapse();
    // The door gives way (also when the block it stands on goes).
    void Collapse() override;
    void OnDestroy() override;
    void DestroyDoor();
    // A scout reached the door: its next soldiers march to `targetPoint`.
    void AlarmMooks(GridPoint targetPoint);

    // The door's own draws, alike on every peer.
    float Draw();

  private:
    // The host: heroes close by bring the door down.
    void CheckNearness(float t);
    // The collapse the host decided, once its moment has come.
    void CollapseWhenDue();
    void RunReleases(float t);
    void SpawnMook(bool alarmed = false);
    // The door drawn darker as it gives way and is destroyed.
    void ShowLook(float brightness);
    // Every peer's draws, and the host's own for its releases.
    engine::SeededStream random_{1}, hostRandom_{1};
    // The host told the others the door gives way; the collapse waiting for
    // its moment.
    bool collapseSent_ = false;
    decision_time::Pending collapsing_;
};
