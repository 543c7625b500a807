#pragma once
// What the menus read and write of the player's arcade progress: the last and
// the highest finished arcade level, the finished arcade levels, and whether
// the arcade runs in hard mode. They live in the player's progress record; a
// won arcade level records its next level there (the level outcome) and the
// record is saved, so the next start continues where this one stopped.

#include <vector>

namespace engine {
class Engine;
}

class MenuProgress {
  public:
    // From now on every offline level of the shipped campaign that loads in
    // a save slot's campaign marks the levels before it finished in the slot.
    static void FollowCampaign(engine::Engine& e);
    static int LastFinishedLevelOffline();
    static int GetMaxFinishedLevel();
    static std::vector<int> CompletedArcadeMissions();
    static void SetArcadeIsInHardMode(bool hard);
};
