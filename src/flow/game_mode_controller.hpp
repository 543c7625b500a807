#pragma once
// The game mode of the running session, one per engine. The session sets it when
// a game starts; everything else reads it.

#include "engine/reflect/type_info.hpp"
#include "flow/game_mode.hpp"

struct GameState;

enum class LevelResult : int { Unknown = 0, Success = 1, Fail = 2 };

class GameModeController {
    KAVOX_TYPE(GameModeController, void)

  public:
    // Remote call from the host: take its game state and load that scene.
    static void LoadNextScene(GameState sceneAndGameState);
    static GameMode GetGameMode();
    static void SetGameMode(GameMode mode);
    static bool IsDeathMatchMode() { return GetGameMode() == GameMode::DeathMatch; }
    // Whether a unit or shot of player number `fromNum` may hurt one of `toNum`
    // (0 to 3 the players, negative the rest) under the current mode.
    static bool DoesPlayerNumDamage(int fromNum, int toNum);
    // The level's outcome: set once, on the peer that decides it (a hero boarding
    // the way out); the next level clears it.
    static void LevelFinish(LevelResult result);
    static bool IsLevelFinished() { return GetLevelResult() != LevelResult::Unknown; }
    static LevelResult GetLevelResult();
    static void ResetLevelResult();
    // The level ends without the victory fanfare.
    static bool switchSilently();
    static void SetSwitchSilently(bool silently);
    // How many times in a row the current level has been failed.
    static int campaignLevelFailCount();
    static void SetCampaignLevelFailCount(int count);
};
