#pragma once
// The kinds of queued AI actions; the AI code names the rest of the kinds.

#include <cstdint>

enum class EnemyActionType : std::int32_t {
    Wait = 0,
    Move = 2,
    FollowPath = 13,
    Laugh = 20,
};
