/*
 * Holds campaign progress as plain values that can be copied, compared and listed for the wire. A
 * save slot owns up to two snapshots of the map, the current and the previous one, and a snapshot
 * owns its list of territories, so copying a slot copies the whole tree. Death counts are lists of
 * a type and its number. The structs check nothing themselves: keeping a slot and its snapshots in
 * step is left to the code that fills them.
 */
#pragma once
// Campaign progress on the world map: what the host's save slot sends to the
// other peers with the game state.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "enemies/mook_type.hpp"
#include "heroes/hero_type.hpp"
#include "net/wire_traits.hpp"
#include "objects/pickup_type.hpp"
#include "rules/territory_state.hpp"

struct TerritoryProgress {
    std::int32_t failCount = 0;
    std::int32_t infestationLevel = 0;
    std::string name;
    std::int32_t populationLevel = 0;
    TerritoryState state{};
    std::int32_t terrorLevel = 0;
    std::int32_t startLevel = 0;

    // Declared because the constructor below suppresses the implicit one; without it an entry
    // could not be made empty and then filled field by field.
    TerritoryProgress() = default;
    // The name is taken by value and moved in; the counters keep their 0.
    TerritoryProgress(std::string name_, TerritoryState state_)
        : name(std::move(name_)), state(state_) {}
    bool operator==(const TerritoryProgress&) const = default;
};

struct HeroDeathCounter {
    HeroType heroType{};
    std::int32_t deaths = 0;
    bool operator==(const HeroDeathCounter&) const = default;
};

struct MookDeathCounter {
    MookType mookType{};
    std::int32_t deaths = 0;
    bool operator==(const MookDeathCounter&) const = default;
};

struct WorldMapProgress {
    std::string currentTerritoryName;
    std::string lastSafeTerritory;
    std::vector<TerritoryProgress> territoryProgress;
    std::int32_t worldLiberty = 0;
    std::int32_t worldTerror = 0;
    bool hardMode = false;
    bool ironVekMode = false;
    std::int32_t turnCount = 0;  // stays with this peer
    bool operator==(const WorldMapProgress&) const = default;
};

struct WorldMapProgressSaveSlot {
    // A fresh slot holds a default snapshot here and none in the previous one. An empty optional
    // never equals a filled one, so the two fields differ from the start.
    std::optional<WorldMapProgress> currentWorldMapProgress = WorldMapProgress{};
    std::optional<WorldMapProgress> previousWorldMapProgress;
    std::int32_t WorldMapTurnCount = -1;
    bool worldMapIsHardcoreCampaign = false;
    std::int32_t hardcoreLives = 0;
    bool worldMapIsInHardMode = false;
    std::vector<HeroType> hardcoreModeAvailableVeks;
    std::vector<HeroType> hardcoreModeDeadVeks;
    std::vector<MookDeathCounter> mookDeathsCampaign;
    std::vector<HeroDeathCounter> heroDeathsCampaign;
    std::vector<PickupType> unlockedPickups;
    bool operator==(const WorldMapProgressSaveSlot&) const = default;
};

KAVOX_WIRE_RECORD(TerritoryProgress, "TerritoryProgress");
KAVOX_WIRE_RECORD(HeroDeathCounter, "HeroDeathCounter");
KAVOX_WIRE_RECORD(MookDeathCounter, "MookDeathCounter");
KAVOX_WIRE_RECORD(WorldMapProgress, "WorldMapProgress");
KAVOX_WIRE_RECORD(WorldMapProgressSaveSlot, "WorldMapProgressSaveSlot");
