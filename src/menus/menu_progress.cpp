/*
 * Keeps the arcade progress in memory and updates it from scene loads. FollowCampaign adds a
 * handler that, when an offline level of the shipped campaign loads, goes through the same setters
 * the menus use. The getters read that one shared record.
 */
#include "menus/menu_progress.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "flow/game_flow.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "net/connect.hpp"

namespace {
struct ArcadeProgress {
    int lastFinishedLevelOffline = 0;
    int highestFinishedLevel = 0;
    std::vector<int> completed;
    bool hard = false;
};
engine::EngineLocal<ArcadeProgress> g_progress;
}  // namespace

void MenuProgress::FollowCampaign(engine::Engine& e) {
    e.sceneLoaded.Add(&e, reinterpret_cast<std::uintptr_t>(&MenuProgress::FollowCampaign),
                      [&e](engine::SceneInfo scene, engine::LoadSceneMode) {
                          // The handler reaches the progress and the game state without naming an
                          // engine, so it enters the scope of `e` first.
                          engine::Engine::Scope scope(e);
                          if (scene.name != LevelSceneLayout::kName || !Connect::IsOffline())
                              return;
                          const GameState& s = GameFlow::State();
                          if (s.gameMode != GameMode::Campaign ||
                              s.campaignName != LevelSelectionController::OfflineCampaign)
                              return;
                          const int level = s.levelNumber;
                          // Level 0 has no levels before it, so there is nothing to mark.
                          if (level < 1) return;
                          SetLastFinishedLevelOffline(level);
                          // Works on a copy and hands it back whole. Loading level 3 with 1
                          // already listed adds 0 and 2; the search keeps out duplicates, and
                          // entries from before stay.
                          std::vector<int> done = g_progress->completed;
                          for (int l = 0; l < level; ++l)
                              if (std::find(done.begin(), done.end(), l) == done.end())
                                  done.push_back(l);
                          SetCompletedArcadeMissions(std::move(done));
                      });
}

int MenuProgress::LastFinishedLevelOffline() {
    return g_progress->lastFinishedLevelOffline;
}
// The last level may go down but the highest does not: 5 followed by 2 leaves last at 2 and
// highest at 5.
void MenuProgress::SetLastFinishedLevelOffline(int level) {
    g_progress->lastFinishedLevelOffline = level;
    g_progress->highestFinishedLevel = std::max(g_progress->highestFinishedLevel, level);
}
int MenuProgress::GetMaxFinishedLevel() {
    return g_progress->highestFinishedLevel;
}
// Refers to the stored list itself, so a later SetCompletedArcadeMissions changes what the caller
// sees.
const std::vector<int>& MenuProgress::CompletedArcadeMissions() {
    return g_progress->completed;
}
// Replaces the whole list and leaves the last and highest levels as they are.
void MenuProgress::SetCompletedArcadeMissions(std::vector<int> levels) {
    g_progress->completed = std::move(levels);
}
bool MenuProgress::ArcadeIsInHardMode() {
    return g_progress->hard;
}
void MenuProgress::SetArcadeIsInHardMode(bool hard) {
    g_progress->hard = hard;
}
