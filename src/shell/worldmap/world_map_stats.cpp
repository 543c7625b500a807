/*
 * Two measures over the same territory list, which weigh it differently: the count gives 2 for an
 * AlienLiberated territory, the percentage gives 1 for either kind.
 */
#include "worldmap/world_map_stats.hpp"

#include <algorithm>
#include <cmath>

int WorldMapStats::GetCountOfLiberatedTerritories(const WorldMapProgress& progress) {
    int n = 0;
    for (const TerritoryProgress& t : progress.territoryProgress) {
        if (t.state == TerritoryState::Liberated) n += 1;
        if (t.state == TerritoryState::AlienLiberated) n += 2;
    }
    return n;
}

int WorldMapStats::CalculateProgressPercent(const WorldMapProgress& progress) {
    // Guards the division below against an empty list.
    if (progress.territoryProgress.empty()) return 0;
    int liberated = 0;
    for (const TerritoryProgress& t : progress.territoryProgress)
        if (t.state == TerritoryState::Liberated || t.state == TerritoryState::AlienLiberated)
            ++liberated;
    // With one Liberated and one AlienLiberated out of three, this is 66.67 and rounds to 67,
    // while the count above gives 3.
    const double percent =
        100.0 * liberated / static_cast<double>(progress.territoryProgress.size());
    return std::clamp(static_cast<int>(std::lround(percent)), 0, 100);
}
