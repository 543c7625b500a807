#pragma once
// One queued AI action: what to do, toward which cell (if any) and for how long.

#include <optional>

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
    bool operator==(const ActionObject&) const = default;
};

KAVOX_WIRE_RECORD(ActionObject, "ActionObject");
