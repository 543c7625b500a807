#pragma once
// The actions that bring things into the level at a cell. The host alone runs
// the enemy and resource spawns; what they make are networked objects that reach
// the other peers. The block spawn runs on every peer and makes its block once
// on each, under an id that is the same on all.

#include <optional>
#include <string>

#include "core/random/randomf.hpp"
#include "net/ids.hpp"
#include "triggers/actions/spawn_action_infos.hpp"
#include "triggers/trigger_action.hpp"

namespace engine {
class GameObject;
}

class SpawnMooksAction : public TriggerActionOf<SpawnMooksActionInfo> {
  public:
    // The scatter's own draws: only the host spawns, so the shared stream that
    // every peer draws alike is left alone. Seeded from the level's seed and
    // the action's id.
    std::optional<Randomf> random;

    void AssignDeterministicIDs() override;
    void Start() override;
    // The enemy templates of the active theme, made spawnable on this peer (every
    // peer does this at load, so the spawnable lists agree).
    static void RegisterThemeSpawnables();

  private:
    void SpawnGroup(const std::string& templateName, int n, float X, float Y, bool animal);
    void SpawnMook(engine::GameObject* prefab, float x, float y, bool alert);
    float Draw();
    // A buffered networked vehicle at (x, y), or none without its template.
    engine::GameObject* SpawnVehicle(const char* name, float x, float y);
    // A troop truck on the ground below (x, y), just outside the view.
    void SpawnTruck(const char* name, float x, float y);
    // The goliath, tagged, facing left and leaving the level running at its death.
    void SpawnGoliath(float x, float y);
};

class SpawnResourceAction : public TriggerActionOf<SpawnResourceActionInfo> {
  public:
    void Start() override;
};

class SpawnBlockAction : public TriggerActionOf<SpawnBlockActionInfo> {
  public:
    NID blockNID;
    NID actionNID;
    bool blockCreated = false;

    void AssignDeterministicIDs() override;
    void Start() override;
    // The host calls it on every peer (TriggerManager::CreateBlockRPC); a call
    // that comes again finds the block made.
    void CreateBlock();
};
