/*
 * Appends awards to one list without checking for duplicates, and keeps them until cleared.
 */
#include "players/achievement_manager.hpp"

#include "engine/engine.hpp"

namespace {
std::vector<AchievementManager::Award>& List() {
    static engine::EngineLocal<std::vector<AchievementManager::Award>> awards;
    return *awards;
}
}  // namespace

void AchievementManager::AwardAchievement(Achievement achievement, int playerNum) {
    List().push_back({achievement, playerNum});
}

// This is the live list, not a copy: a later award or clear can invalidate iterators into it.
const std::vector<AchievementManager::Award>& AchievementManager::Awards() {
    return List();
}

void AchievementManager::ClearAwards() {
    List().clear();
}
