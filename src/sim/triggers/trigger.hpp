#pragma once
// A live trigger of the running level: its stored record (shared, not copied),
// its live actions, its world rectangle and the state of its condition. The
// runtime asks Evaluate once a frame while it has not fired; enemy-death
// triggers fire from the map's death notices, and the level-end kinds from the
// game mode's level-end check.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/ids.hpp"
#include "triggers/trigger_action.hpp"
#include "triggers/trigger_info.hpp"

class Unit;

enum class VektalityEvaluationType : int {
    None = 0,
    Paratroopers = 1,
    SuicideMooks = 2,
    Trucks = 3,
    Tanks = 4,
    Alarms = 5,
    Bombardment = 6,
};

class Trigger : public std::enable_shared_from_this<Trigger> {
  public:
    virtual ~Trigger() = default;

    bool hasBeenTriggered = false;
    // Set by the switch or altar that owns the trigger: the next test holds.
    bool triggerNextFrame = false;
    std::vector<std::shared_ptr<TriggerAction>> actions;
    std::shared_ptr<TriggerInfo> info;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The CheckTerrain snapshot, column by column from (terrainColumn,
    // terrainRow): solid at load. It covers the rectangle's cells inside the map.
    std::vector<std::vector<bool>> terrainValues;
    int terrainColumn = 0, terrainRow = 0;
    int enemyDeathCount = 0;
    float evaluateDelay = 0.05f;
    VektalityEvaluationType vektalityEvaluationType = VektalityEvaluationType::None;
    bool enabled = false;
    // The registry id every peer gives this trigger.
    NID id;
    // This peer has sent the firing call for the present firing.
    bool fireSent = false;

    TriggerType type() const { return info->type; }

    void AddAction(std::shared_ptr<TriggerAction> action) { actions.push_back(std::move(action)); }
    bool Evaluate() { return SingleConditionEvaluation(info->type); }
    bool SingleConditionEvaluation(TriggerType type);
    void SetEvaluationType();
    void Setup();
    // Whether the action runs at the players' present Vektality level.
    bool PassesVektalityCheck(TriggerAction* action) const;
    // An enemy died (the map calls every registered enemy-death trigger).
    virtual void EvaluateEnemyDeathEvent(Unit* unit);
    void Reset();
    // The stored name, the kind and the tag, run together.
    std::string ToString() const;

    // The players' Vektality level (0 to 5), from the level's meter.
    static int VektalityLevel();

  private:
    bool AreaHolds() const;
    bool EntityHolds();
    bool VariableHolds() const;
    bool TerrainChanged() const;
    bool OnScreen() const;
    bool NoEnemiesNear() const;
};
