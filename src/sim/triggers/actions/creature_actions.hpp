#pragma once
// The alien attack a trigger sends: a number of aliens, one at a time at a
// steady rate, that climb up from under the view, drop in from above it or
// come in from a side, making for a target cell. Every peer runs the action,
// but only the host's spawns are made: each alien is a host-owned networked
// unit that reaches the other peers, so an attack never comes once per peer.

#include <optional>

#include "core/random/randomf.hpp"
#include "triggers/actions/creature_action_infos.hpp"
#include "triggers/trigger_action.hpp"

class TestMarvadiAnim;

class AlienSpawnAction : public TriggerActionOf<AlienSpawnActionInfo> {
  public:
    float spawnCounter = 0.0f;
    int spawnCount = 0;
    // Where a drop from above lands within a column of the target, and which
    // player an alien from the side goes for: the action's own draws, seeded
    // from the level's seed and the action's id.
    std::optional<Randomf> random;

    void AssignDeterministicIDs() override;
    void Start() override;
    void Update() override;
    void Reset() override;

    // The theme's alien templates, those of the attacks and of the nests, made
    // spawnable on this peer (every peer does this at load, so the spawnable
    // lists agree).
    static void RegisterAlienSpawnables();
    // One alien of the attack: null on a client, for a direction it cannot
    // come from, or where there is no room for it.
    static TestMarvadiAnim* CreateAlienSpawnAttack(int collumn, int row, DirectionEnum direction,
                                                   bool faceHuggers, bool melters, bool xenomorphs,
                                                   float columnDraw, bool spawnOffScreen,
                                                   float playerDraw);
};
