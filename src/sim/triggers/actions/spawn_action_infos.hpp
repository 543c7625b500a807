#pragma once
// The stored records of the actions that bring things into the level at a cell:
// enemies by the level theme, a named spawnable resource, and one terrain block.

#include <cstdint>

#include "triggers/trigger_info.hpp"

// Soldiers and their kin. The counts also choose the kind: a main count of 100
// to 199 gives strong soldiers (count - 100), 200 and up agents (count - 200), a
// negative one animals; a negative suicide count gives dogs, and with spawnTruck
// the suicide count chooses the vehicle.
class SpawnMooksActionInfo : public TriggerActionInfo {
  public:
    SpawnMooksActionInfo() { type = TriggerActionType::SpawnMooks; }

    // The most units one group of a stored record spawns.
    static constexpr std::int32_t kMaxGroup = 30;

    std::int32_t mooksCount = 1;
    std::int32_t mooksSuicideCount = 0;
    bool tumble = false;
    bool parachute = false;
    bool isAlert = false;
    bool isOnFire = false;
    std::int32_t xRange = 16;
    std::int32_t yRange = 0;
    bool spawnTruck = false;
    bool spawnUndead = false;
    bool spawnBoomer = false;
    bool spawnSatan = false;
    GridPointPtr targetPoint = GridPoint::New();

    // Each group's size clamped to kMaxGroup, keeping the kind its count chose.
    void CheckRead() override;
    TRIGGER_ACTION_RECORD(SpawnMooksActionInfo)
};

class SpawnResourceActionInfo : public TriggerActionInfo {
  public:
    SpawnResourceActionInfo() { type = TriggerActionType::SpawnResource; }

    std::optional<std::string> resourceName;
    GridPointPtr targetPoint = GridPoint::New();
    std::optional<std::string> callMethod = std::string();  // stored, never used
    std::optional<std::string> newObjectTag;

    TRIGGER_ACTION_RECORD(SpawnResourceActionInfo)
};

class SpawnBlockActionInfo : public TriggerActionInfo {
  public:
    SpawnBlockActionInfo() { type = TriggerActionType::SpawnBlock; }

    GridPointPtr targetPoint = GridPoint::New();
    std::int32_t groundType = 26;  // a barrel
    bool disturbed = false;

    TRIGGER_ACTION_RECORD(SpawnBlockActionInfo)
};
