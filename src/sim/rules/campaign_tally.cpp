/*
 * Adds deaths to the counters of the world map save in play. Both entry points return at once
 * unless the game is to return to the world map and has a current save. Enemies and vehicles share
 * one find-or-append helper; heroes take the same step on a list of their own.
 */
#include "rules/campaign_tally.hpp"

#include <algorithm>

#include "rules/game_state.hpp"
#include "rules/world_map_progress.hpp"
#include "units/unit_world.hpp"

namespace {
void CountOf(std::vector<MookDeathCounter>& counters, MookType kind) {
    auto it = std::find_if(counters.begin(), counters.end(),
                           [kind](const MookDeathCounter& c) { return c.mookType == kind; });
    // The iterator is taken from insert, as the append may move the vector's storage.
    if (it == counters.end()) it = counters.insert(counters.end(), MookDeathCounter{kind, 0});
    ++it->deaths;
}
}  // namespace

void campaign_tally::CountVehicle() {
    GameState& g = GameState::Current();
    if (!g.returnToWorldMap || !g.currentWorldmapSave) return;
    CountOf(g.currentWorldmapSave->mookDeathsCampaign, MookType::Vehicle);
}

void campaign_tally::CountDeaths(const std::vector<DeathObject>& deaths) {
    GameState& g = GameState::Current();
    if (!g.returnToWorldMap || !g.currentWorldmapSave) return;
    WorldMapProgressSaveSlot& slot = *g.currentWorldmapSave;
    for (const DeathObject& d : deaths) {
        // An entry without a hero type is an enemy's death.
        if (d.heroType == HeroType::None) {
            CountOf(slot.mookDeathsCampaign, d.mookType);
            continue;
        }
        auto it = std::find_if(slot.heroDeathsCampaign.begin(), slot.heroDeathsCampaign.end(),
                               [&](const HeroDeathCounter& c) { return c.heroType == d.heroType; });
        if (it == slot.heroDeathsCampaign.end())
            it = slot.heroDeathsCampaign.insert(slot.heroDeathsCampaign.end(),
                                                HeroDeathCounter{d.heroType, 0});
        ++it->deaths;
    }
}
