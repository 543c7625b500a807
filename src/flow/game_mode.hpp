#pragma once
// The game modes a level can be played in.

enum class GameMode : int {
    Campaign = 0,
    ExplosionRun = 1,
    DeathMatch = 2,
    VekDown = 3,
    SuicideHorde = 4,
    NotSet = 5,
    Cutscene = 6,
    Race = 7,
};
