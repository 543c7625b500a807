/*
 * Turns a save slot into a playable game state and writes progress back as levels load. Prepare
 * copies the slot into the current game state; LevelReached later updates that copy, stores it in
 * the player's progress and saves. The slot index in PlayerProgress must therefore name the slot
 * that was prepared.
 */
#include "menus/slot_campaign.hpp"

#include <algorithm>

#include "feedback/world_texts.hpp"
#include "flow/game_flow.hpp"
#include "map/level_selection.hpp"
#include "menus/save_slots_menu.hpp"
#include "persistence/player_progress.hpp"
#include "rules/world_map_progress.hpp"

std::string SlotCampaign::AreaName(int level) {
    return WorldTexts::Format("LOC_HUD_LEVEL", "LEVEL {0}", std::to_string(level + 1));
}

// With levels 0 and 1 liberated it gives 2. An empty list gives 0, and a fully liberated one gives
// its size.
int SlotCampaign::NextLevel(const WorldMapProgress& progress) {
    const auto& t = progress.territoryProgress;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].state != TerritoryState::Liberated) return static_cast<int>(i);
    return static_cast<int>(t.size());
}

void SlotCampaign::Prepare(const WorldMapProgressSaveSlot& slot) {
    // The reset comes first, so that it cannot undo the fields set below.
    GameFlow::ResetToDefault();
    GameState& s = GameState::Current();
    s.currentWorldmapSave = slot;
    s.campaignName = LevelSelectionController::OfflineCampaign;
    s.gameMode = GameMode::Campaign;
    s.loadMode = MapLoadMode::Campaign;
    s.levelNumber = slot.currentWorldMapProgress ? NextLevel(*slot.currentWorldMapProgress) : 0;
    s.returnToWorldMap = true;
    s.arcadeHardMode = false;
    GameFlow::Apply(s);
}

void SlotCampaign::LevelReached(int level, int length) {
    const int index = PlayerProgress::currentWorldMapSaveSlot;
    GameState& s = GameState::Current();
    if (index < 0 || index >= PlayerProgress::kSaveSlots || !s.currentWorldmapSave) return;
    WorldMapProgressSaveSlot& slot = *s.currentWorldmapSave;
    if (!slot.currentWorldMapProgress) slot.currentWorldMapProgress.emplace();
    WorldMapProgress& p = *slot.currentWorldMapProgress;
    // The list grows but never shrinks: length 10, level 3 and no entries yet give max(10, 4, 0) =
    // 10.
    const int territories =
        std::max({length, level + 1, static_cast<int>(p.territoryProgress.size())});
    while (static_cast<int>(p.territoryProgress.size()) < territories) {
        const int n = static_cast<int>(p.territoryProgress.size());
        p.territoryProgress.emplace_back(AreaName(n), TerritoryState{});
    }
    // The reached level itself keeps its state; only those before it count as won.
    for (int l = 0; l < level; ++l)
        p.territoryProgress[static_cast<std::size_t>(l)].state = TerritoryState::Liberated;
    p.currentTerritoryName = AreaName(level);
    p.hardMode = slot.worldMapIsInHardMode;
    p.ironVekMode = slot.worldMapIsHardcoreCampaign;
    // The slot edited above is the game state's copy, so it must be put into the progress before
    // Save.
    PlayerProgress::Instance().saveSlots[static_cast<std::size_t>(index)] = slot;
    PlayerProgress::Save();
    SaveSlotsMenu::SaveThumbnailToDisk();
}
