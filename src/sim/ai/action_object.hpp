#pragma once
// One queued AI action: what to do, toward which cell (if any) and for how long.
// Queues hold actions by reference: two entries are the same action only when
// they are the same record.

#include <memory>
#include <optional>
#include <string>

#include "ai/enemy_action_type.hpp"
#include "map/grid_point.hpp"
#include "net/wire_traits.hpp"

struct ActionObject {
    EnemyActionType type = EnemyActionType::Wait;
    std::optional<GridPoint> gridPoint;
    float duration = 0.0f;

    ActionObject() = default;
    ActionObject(EnemyActionType type_, std::optional<GridPoint> gridPoint_, float duration_)
        : type(type_), gridPoint(gridPoint_), duration(duration_) {}
    ActionObject(EnemyActionType type_, float duration_) : type(type_), duration(duration_) {}
    ActionObject(EnemyActionType type_, GridPoint gridPoint_)
        : type(type_), gridPoint(gridPoint_) {}
    explicit ActionObject(EnemyActionType type_) : type(type_) {}
    bool operator==(const ActionObject&) const = default;

    // "Move, C:3 R:2, 0.5"; "no gridpoint" in place of a missing cell.
    std::string ToString() const;
};

using ActionPtr = std::shared_ptr<ActionObject>;

KAVOX_WIRE_RECORD(ActionObject, "ActionObject");
