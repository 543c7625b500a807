/*
 * Keeps the mode, the level result and the fail count in one record per engine, and decides from
 * the mode who may hurt whom. The host's LoadNextScene call goes out to GameFlow, which comes back
 * here to set the mode before it loads the scene. A level result stays until ResetLevelResult
 * reopens it.
 */
#include "flow/game_mode_controller.hpp"

#include "engine/engine.hpp"
#include "flow/game_flow.hpp"
#include "flow/game_state.hpp"
#include "net/rpc_security.hpp"

namespace {
struct ModeState {
    GameMode mode = GameMode::Campaign;
    LevelResult result = LevelResult::Unknown;
    bool switchSilently = false;
    int failCount = 0;
};
engine::EngineLocal<ModeState> modeState;
}  // namespace

KAVOX_REGISTER(GameModeController) {
    // Only the host moves every peer to a scene.
    AllowedRPC(t, "LoadNextScene", &GameModeController::LoadNextScene, RpcRule::HostOnly);
}

void GameModeController::LoadNextScene(GameState sceneAndGameState) {
    GameFlow::ApplyAndLoad(sceneAndGameState);
}

GameMode GameModeController::GetGameMode() {
    return modeState->mode;
}
void GameModeController::SetGameMode(GameMode mode) {
    modeState->mode = mode;
}

void GameModeController::LevelFinish(LevelResult result) {
    // The first result wins: a Fail after a Success changes nothing until the reset.
    if (modeState->result == LevelResult::Unknown) modeState->result = result;
}
LevelResult GameModeController::GetLevelResult() {
    return modeState->result;
}
void GameModeController::ResetLevelResult() {
    modeState->result = LevelResult::Unknown;
}
bool GameModeController::switchSilently() {
    return modeState->switchSilently;
}
void GameModeController::SetSwitchSilently(bool silently) {
    modeState->switchSilently = silently;
}
int GameModeController::campaignLevelFailCount() {
    return modeState->failCount;
}
void GameModeController::SetCampaignLevelFailCount(int count) {
    modeState->failCount = count;
}

bool GameModeController::DoesPlayerNumDamage(int fromNum, int toNum) {
    // Numbers -1 and -2 hurt each other in every mode, so this comes before the mode is looked at.
    if ((fromNum == -1 && toNum == -2) || (fromNum == -2 && toNum == -1)) return true;
    GameMode mode = GetGameMode();
    if (static_cast<int>(mode) > 7) return true;
    switch (mode) {
        case GameMode::Campaign:
        case GameMode::ExplosionRun:
        case GameMode::Race:
            // Exactly one side must be negative, unless the source is below -5: 0 to 1 is false, 0
            // to -1 true, -6 to -1 true.
            return ((fromNum < 0) != (toNum < 0)) || fromNum < -5;
        case GameMode::DeathMatch:
        case GameMode::VekDown:
        case GameMode::SuicideHorde:
            // Equal numbers do not hurt each other, and a source of 6 or more spares targets from
            // 0 up: 6 to 2 is false, 2 to 6 true.
            return fromNum != toNum && !(fromNum >= 6 && toNum >= 0);
        case GameMode::NotSet:
            return true;
        case GameMode::Cutscene:
            return toNum < -5;
    }
    return true;
}
