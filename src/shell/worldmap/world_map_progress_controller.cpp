/*
 * Closes a campaign in the game state's current save, then copies that save into the chosen slot
 * of the player's progress and writes it out. The changes are made in place, so they hold for the
 * running game even when no slot is written.
 */
#include "worldmap/world_map_progress_controller.hpp"

#include <algorithm>

#include "persistence/player_progress.hpp"
#include "rules/game_state.hpp"
#include "rules/world_map_progress.hpp"

void WorldMapProgressController::FinishCampaign() {
    GameState& s = GameState::Current();
    if (!s.currentWorldmapSave || !s.currentWorldmapSave->currentWorldMapProgress) return;
    WorldMapProgressSaveSlot& slot = *s.currentWorldmapSave;
    WorldMapProgress& p = *slot.currentWorldMapProgress;
    p.lastSafeTerritory = p.currentTerritoryName;
    auto t =
        std::find_if(p.territoryProgress.begin(), p.territoryProgress.end(),
                     [&](const TerritoryProgress& x) { return x.name == p.currentTerritoryName; });
    const int population = t != p.territoryProgress.end() ? t->populationLevel : 0;
    // A population level of 2 adds 1500; a territory missing from the list counts as level 0 and
    // still adds 500.
    p.worldLiberty += 500 + 500 * population;
    if (t != p.territoryProgress.end() && t->name != kSecretTerritory)
        t->state = TerritoryState::Liberated;
    // The slot this peer chose keeps the progress; a joined peer has none.
    const int index = PlayerProgress::currentWorldMapSaveSlot;
    if (index < 0 || index >= PlayerProgress::kSaveSlots) return;
    // The whole slot is copied, after all changes above.
    PlayerProgress::Instance().saveSlots[static_cast<std::size_t>(index)] = slot;
    PlayerProgress::Save();
}
