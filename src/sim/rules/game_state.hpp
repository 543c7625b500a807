#pragma once
// What the host sends every peer at a level switch: which level, which mode,
// which seed and session the next level runs with. Each peer keeps the one it
// plays under, one per engine: the rules read the mode's difficulty and the
// campaign's save slot from it.

#include <cstdint>
#include <optional>
#include <string>

#include "map/grid_point.hpp"
#include "net/wire_traits.hpp"
#include "rules/game_mode.hpp"
#include "rules/world_map_progress.hpp"

struct GameState {
    std::string campaignName;
    std::optional<WorldMapProgressSaveSlot> currentWorldmapSave;
    std::string customLevelID;
    GameMode gameMode = GameMode::NotSet;
    bool levelEditorActive = false;
    std::int32_t levelNumber = 0;
    bool loadCustomCampaign = false;
    MapLoadMode loadMode = MapLoadMode::NotSet;
    std::int32_t nextXLoadOffset = 0;
    std::int32_t nextYLoadOffset = 0;
    bool publishRun = false;
    bool publishRunSuccessful = false;
    // The host's level seed; the wire carries it to every peer.
    std::int32_t randomSeed = 1;
    bool returnToWorldMap = false;
    std::string sceneToLoad;
    std::uint8_t sessionID = 255;
    bool startFromSuperCheckPoint = false;
    std::optional<GridPoint> superCheckpointStartPos = GridPoint{};
    bool arcadeHardMode = false;
    bool startNewWorldMapGame = false;
    bool immediatelyGoToCustomCampaign = false;
    bool persistPastLevelLoad = false;
    bool useRandomMapGenSeed = false;
    std::int32_t mapGenSeed = 0;

    bool operator==(const GameState&) const = default;

    // This peer's game state (the shell's GameFlow loads scenes from it).
    static GameState& Current();
    static bool HardMode();
    static bool HardCoreMode();
    // The level map's statics and the session id go into the state.
    static void FullRefresh();
    // The session id, the seed in force and, when none is set, the active scene.
    static void SelectiveRefresh();
    static void ClearSuperCheckPointStatus();
};

KAVOX_WIRE_RECORD(GameState, "GameState");
