#include "menus/menu_progress.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace {
struct ArcadeProgress {
    int lastFinishedLevelOffline = 0;
    int highestFinishedLevel = 0;
    std::vector<int> completed;
    bool hard = false;
};
engine::EngineLocal<ArcadeProgress> g_progress;
}  // namespace

int MenuProgress::LastFinishedLevelOffline() {
    return g_progress->lastFinishedLevelOffline;
}
void MenuProgress::SetLastFinishedLevelOffline(int level) {
    g_progress->lastFinishedLevelOffline = level;
    g_progress->highestFinishedLevel = std::max(g_progress->highestFinishedLevel, level);
}
int MenuProgress::GetMaxFinishedLevel() {
    return g_progress->highestFinishedLevel;
}
const std::vector<int>& MenuProgress::CompletedArcadeMissions() {
    return g_progress->completed;
}
void MenuProgress::SetCompletedArcadeMissions(std::vector<int> levels) {
    g_progress->completed = std::move(levels);
}
bool MenuProgress::ArcadeIsInHardMode() {
    return g_progress->hard;
}
void MenuProgress::SetArcadeIsInHardMode(bool hard) {
    g_progress->hard = hard;
}
