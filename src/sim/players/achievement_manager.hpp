#pragma once
// The achievements a player earns in play. The game awards one to a player of
// this machine; the platform layer, when there is one, takes the awards from
// here. Each peer awards only for its own players, so an award is made once.

#include <vector>

enum class Achievement : int {
    hot_vektato = 5,
    morrin_castel = 6,
    martini = 7,
    turkey_dinner = 8,
    rest_in_pieces = 9,
    // Kicking one unit three times before it lands.
    kicked_three_times = 11,
};

class AchievementManager {
  public:
    struct Award {
        Achievement achievement;
        int playerNum;  // -1: every player of this machine
    };
    static void AwardAchievement(Achievement achievement, int playerNum);
    // The awards this engine made, in the order made.
    static const std::vector<Award>& Awards();
    static void ClearAwards();
};
