#pragma once
// The stored records of the creature and vehicle actions: an alien attack, a
// sand worm's call, and one command to the helicopter boss.

#include <cstdint>
#include <optional>
#include <vector>

#include "triggers/trigger_info.hpp"
#include "units/direction_enum.hpp"

class AlienSpawnActionInfo : public TriggerActionInfo {
  public:
    AlienSpawnActionInfo() { type = TriggerActionType::AlienSpawn; }

    // The most aliens one stored attack sends.
    static constexpr std::int32_t kMaxSpawnCount = 50;

    GridPointPtr targetPoint = GridPoint::New();
    float spawnRate = 1.5f;
    std::int32_t spawnCount = 3;
    bool faceHuggers = true;
    bool melters = false;
    bool xenomorphs = false;
    bool mosquitoes = false;
    bool checkScreenExtents = false;
    DirectionEnum direction = DirectionEnum::Up;
    bool spawnOffScreen = false;

    // The count clamped to 0..kMaxSpawnCount.
    void CheckRead() override;
    TRIGGER_ACTION_RECORD(AlienSpawnActionInfo)
};

class SandwormCallActionInfo : public TriggerActionInfo {
  public:
    SandwormCallActionInfo() { type = TriggerActionType::CallSandworm; }

    GridPointPtr targetGridPoint;
    DirectionEnum direction = DirectionEnum::Right;

    TRIGGER_ACTION_RECORD(SandwormCallActionInfo)
};

enum class KopterCommandType : std::int32_t {
    Teleport = 0,
    SetMoveSpeed = 1,
    Move = 2,
    ActivateGuns = 3,
    ActivateBombs = 4,
    DeactivateGuns = 5,
    DeactivateBombs = 6,
    Damage = 7,
    Destroy = 8,
    LockCameraToUpperRight = 9,
    LockCameraToLowerRight = 10,
    UnlockCamera = 11,
};

// The command's member name ("Teleport", ...); "Unknown" outside 0 to 11.
const char* KopterCommandTypeName(KopterCommandType type);

class MammothKopterCommandActionInfo : public TriggerActionInfo {
  public:
    MammothKopterCommandActionInfo() { type = TriggerActionType::MammothKopterCommand; }

    GridPointPtr point = GridPoint::New();
    float moveSpeed = 0.0f;
    std::optional<std::vector<GridPointPtr>> posList;
    bool allowPlayerToMoveAhead = false;
    KopterCommandType commandType = KopterCommandType::Teleport;

    // The action's name, then ", " and the command's.
    std::string ToString() const override;

    TRIGGER_ACTION_RECORD(MammothKopterCommandActionInfo)
};
