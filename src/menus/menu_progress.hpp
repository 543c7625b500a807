#pragma once
// What the menus read and write of the player's arcade progress: the last and
// the highest finished offline arcade level, the finished arcade levels, and
// whether the arcade runs in hard mode. Kept in memory for the run (the levels
// reached this run) until the player-progress record holds them.

#include <vector>

namespace engine {
class Engine;
}

class MenuProgress {
  public:
    // From now on every offline level of the shipped campaign that loads marks
    // the levels before it finished.
    static void FollowCampaign(engine::Engine& e);
    static int LastFinishedLevelOffline();
    static void SetLastFinishedLevelOffline(int level);
    static int GetMaxFinishedLevel();
    static const std::vector<int>& CompletedArcadeMissions();
    static void SetCompletedArcadeMissions(std::vector<int> levels);
    static bool ArcadeIsInHardMode();
    static void SetArcadeIsInHardMode(bool hard);
};
