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
                          const int level = s.levelNumber;
                          if (s.returnToWorldMap) {
                              SlotCampaign::LevelReached(
                                  level, LevelSelectionController::GetCurrentCampaignLength());
                              return;
                          }
                          if (level < 1) return;
                          std::vector<int> done = CompletedArcadeMissions();
                          for (int l = 0; l < level; ++l)
                              if (std::find(done.begin(), done.end(), l) == done.end())
                                  done.push_back(l);
                          PlayerProgress& p = Progress();
                          p.CompletedArcadeMissions.assign(done.begin(), done.end());
                          p.lastFinishedLevelOffline = level;
                          p.maxLevelFinished = std::max(p.maxLevelFinished, level);
                          PlayerProgress::Save();
                      });
}

int MenuProgress::LastFinishedLevelOffline() {
    return std::max(0, Progress().lastFinishedLevelOffline);
}
int MenuProgress::GetMaxFinishedLevel() {
    return std::max(0, Progress().GetMaxFinishedLevel());
}
std::vector<int> MenuProgress::CompletedArcadeMissions() {
    const auto& done = Progress().CompletedArcadeMissions;
    return {done.begin(), done.end()};
}
void MenuProgress::SetArcadeIsInHardMode(bool hard) {
    if (Progress().arcadeIsInHardMode == hard) return;
    Progress().arcadeIsInHardMode = hard;
    PlayerProgress::Save();
}
