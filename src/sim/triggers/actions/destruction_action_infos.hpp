#pragma once
// The stored records of the actions on the terrain: an explosion, a collapse, a
// burn and a bombardment at a cell. (The protect-from-replayed-destruction record
// has no fields of its own; it stands beside the trigger record.)

#include <cstdint>

#include "triggers/trigger_info.hpp"

// A target cell and a damage; explosion, collapse and burn store the same fields.
template <TriggerActionType Kind>
class CellDamageActionInfo : public TriggerActionInfo {
  public:
    CellDamageActionInfo() { type = Kind; }

    GridPointPtr targetPoint = GridPoint::New();
    std::int32_t damage = 0;  // only the explosion uses it

    TRIGGER_ACTION_RECORD(CellDamageActionInfo)
};

using ExplosionActionInfo = CellDamageActionInfo<TriggerActionType::Explosion>;
using CollapseActionInfo = CellDamageActionInfo<TriggerActionType::Collapse>;
using BurnActionInfo = CellDamageActionInfo<TriggerActionType::Burn>;

class BombardmentActionInfo : public TriggerActionInfo {
  public:
    BombardmentActionInfo() { type = TriggerActionType::Bombardment; }

    GridPointPtr targetPoint = GridPoint::New();
    bool repeat = false;
    bool fireBall = false;          // diagonal fireballs instead of shells
    bool fireBallVertical = false;  // only without fireBall
    std::int32_t damage = 0;        // stored, never used

    TRIGGER_ACTION_RECORD(BombardmentActionInfo)
};
