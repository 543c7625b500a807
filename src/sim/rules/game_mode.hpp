/*
 * Numbers the game modes and level sources; GameModeController::DoesPlayerNumDamage accepts modes
 * 0 to 7, so a new mode must extend that range.
 */
#pragma once

#include <cstdint>

enum class GameMode : std::int32_t {
    Campaign = 0,
    ExplosionRun = 1,
    DeathMatch = 2,
    VekDown = 3,
    SuicideHorde = 4,
    NotSet = 5,
    Cutscene = 6,
    Race = 7,
};

// Where the level record comes from.
enum class MapLoadMode : std::int32_t {
    Campaign = 0,
    LoadFromMapdata = 1,
    LoadFromFile = 2,
    NotSet = 3,
    Generated = 4,
};
