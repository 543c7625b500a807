#pragma once
// What the menus read and write of the player's arcade progress: the last and
// the highest finished offline arcade level, the finished arcade levels, and
// whether the arcade runs in hard mode. Kept in memory for the run until the
// player-progress record holds them.

#include <vector>

class MenuProgress {
  public:
    static int LastFinishedLevelOffline();
    static void SetLastFinishedLevelOffline(int level);
    static int GetMaxFinishedLevel();
    static const std::vector<int>& CompletedArcadeMissions();
    static void SetCompletedArcadeMissions(std::vector<int> levels);
    static bool ArcadeIsInHardMode();
    static void SetArcadeIsInHardMode(bool hard);
};
