#pragma once
// How far a world-map campaign has got: what the room information shows of it.

#include "rules/world_map_progress.hpp"

class WorldMapStats {
  public:
    // Territories liberated; one liberated from the aliens counts twice.
    static int GetCountOfLiberatedTerritories(const WorldMapProgress& progress);
    // Whole percentage 0 to 100 of the territories liberated (rounded).
    static int CalculateProgressPercent(const WorldMapProgress& progress);
};
