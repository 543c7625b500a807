/*
 * Clamps the player's finished level numbers to zero or more for the menus, and saves the progress
 * record when the arcade's hard mode changes. FollowCampaign adds a scene-loaded handler that
 * checks the game state and hands the level number and the campaign's length to the save slot's
 * campaign.
 */
#include "menus/menu_progress.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "flow/game_flow.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "menus/slot_campaign.hpp"
#include "net/connect.hpp"
#include "persistence/player_progress.hpp"

namespace {
PlayerProgress& Progress() {
    return PlayerProgress::Instance();
}
}  // namespace

void MenuProgress::FollowCampaign(engine::Engine& e) {
    e.sceneLoaded.Add(&e, reinterpret_cast<std::uintptr_t>(&MenuProgress::FollowCampaign),
                      [&e](engine::SceneInfo scene, engine::LoadSceneMode) {
                          engine::Engine::Scope scope(e);
                          if (scene.name != LevelSceneLayout::kName || !Connect::IsOffline())
                              return;
                          const GameState& s = GameState::Current();
                          if (s.gameMode != GameMode::Campaign ||
                              s.campaignName != LevelSelectionController::OfflineCampaign)
                              return;
                          // A campaign level started without a return to the world map stops here
                          // and leaves the slot as it is.
                          if (!s.returnToWorldMap) return;
                          SlotCampaign::LevelReached(
                              s.levelNumber, LevelSelectionController::GetCurrentCampaignLength());
                      });
}

int MenuProgress::LastFinishedLevelOffline() {
    return std::max(0, Progress().lastFinishedLevelOffline);
}
int MenuProgress::GetMaxFinishedLevel() {
    return std::max(0, Progress().GetMaxFinishedLevel());
}
std::vector<int> MenuProgress::CompletedArcadeMissions() {
    // The caller gets a copy, so changing the list does not change the record.
    const auto& done = Progress().CompletedArcadeMissions;
    return {done.begin(), done.end()};
}
void MenuProgress::SetArcadeIsInHardMode(bool hard) {
    // An unchanged value returns before the save, so setting the same mode twice writes the record
    // once.
    if (Progress().arcadeIsInHardMode == hard) return;
    Progress().arcadeIsInHardMode = hard;
    PlayerProgress::Save();
}
