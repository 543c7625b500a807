#include "flow/game_mode_controller.hpp"

#include "engine/engine.hpp"

namespace {
struct ModeState {
    GameMode mode = GameMode::Campaign;
};
engine::EngineLocal<ModeState> modeState;
}  // namespace

GameMode GameModeController::GetGameMode() {
    return modeState->mode;
}
void GameModeController::SetGameMode(GameMode mode) {
    modeState->mode = mode;
}
