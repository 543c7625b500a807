#pragma once
// An unseen marker that throws sandstorm debris (a bouncing rock or a sand
// drum) or a tumbling suicide soldier into the fight while a sandstorm rages,
// from just beyond the edge of the view. Offline this peer's camera decides. In
// network play the host alone decides, by its own view and the views about
// every player's hero, and makes the debris or the soldier over the network
// for every peer; the others count the throws the host tells them of.

#include <string>
#include <vector>

#include "objects/doodad.hpp"

class SharedLevelObjectsHolder;

class SandstormBoulderSpawner : public Doodad {
    KAVOX_COMPONENT(SandstormBoulderSpawner, Doodad)

  public:
    bool isDestroyed = false;
    int maxBouldersSpawned = 1;
    // Starts at the rate, so the first throw comes on the first frame in the band.
    float spawningCounter = 4.0f;
    float spawningRate = 4.0f;
    int bouldersSpawnedCount = 0;
    // Which of the shared sandstorm debris templates it throws.
    int boulderIndex = 0;
    // Throws the theme's suicide soldier instead.
    bool isMook = false;

    void Update() override;
    // Marks it spent and tells joining peers it collapsed; nothing else of a
    // doodad's collapse.
    void Collapse() override;
    // The host's throw, over the network.
    void SpawnBoulder();
    // From the host, on the others: it counted one more throw.
    void ThrownRPC();
};

namespace sandstorm_boulder_spawner {

// The sandstorm's bouncing rock.
inline constexpr const char* kDebrisTemplate = "Sandstorm Debris";
// The spawners, by what they throw: the rock, the sand drum, the soldier.
inline constexpr const char* kRockSpawner = "Sandstorm Boulder Spawner";
inline constexpr const char* kDrumSpawner = "Sandstorm Drum Spawner";
inline constexpr const char* kMookSpawner = "Sandstorm Suicide Spawner";

// The debris templates a spawner's `boulderIndex` picks from, in order.
std::vector<std::string> DebrisTemplates();
// Names them in the shared level objects.
void Name(SharedLevelObjectsHolder& shared);
// Makes them spawnable over the network (the same list on every peer).
void AddSpawnables();

}  // namespace sandstorm_boulder_spawner
