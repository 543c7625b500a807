#pragma once
// What the level load asks of the game's mode and progress: hard and hardcore
// mode, the generated-level rules and their lone-wolf perk, the world-map
// campaign and unlocked pickups. The game-mode, progress and generated-level
// subsystems own these values; until they arrive they live here, one set per
// engine, at the values of a plain campaign level.

#include "rules/game_mode.hpp"

struct LevelRules {
    GameMode gameMode = GameMode::Campaign;
    bool hardMode = false;
    bool hardcoreMode = false;
    bool useProcGenRules = false;
    // The lone-wolf perk's modified value (above 0: cages become crates).
    float loneWolf = 0.0f;
    // Per-crate values of the generated levels (0: none).
    float ammoPerCrate = 0.0f, pillsPerCrate = 0.0f, bandagesPerCrate = 0.0f;
    bool inWorldMapCampaign = false;
    int unlockedPickupCount = 0;
    bool anyMoreVeksToSave = true;

    static LevelRules& Current();
};
