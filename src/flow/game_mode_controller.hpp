#pragma once
// The game mode of the running session, one per engine. The session sets it when
// a game starts; everything else reads it.

#include "flow/game_mode.hpp"

class GameModeController {
  public:
    static GameMode GetGameMode();
    static void SetGameMode(GameMode mode);
    static bool IsDeathMatchMode() { return GetGameMode() == GameMode::DeathMatch; }
};
