/*
 * Keeps two independent flags for each engine: setting one leaves the other alone, and the
 * movement query returns the held flag inverted.
 */
#include "units/cutscene_state.hpp"

#include "engine/engine.hpp"

namespace {
engine::EngineLocal<bool> playing;
engine::EngineLocal<bool> held;
}  // namespace

bool CutsceneState::InCutscene() {
    return *playing;
}
void CutsceneState::SetInCutscene(bool value) {
    playing = value;
}
bool CutsceneState::PlayersCanMove() {
    return !*held;
}
void CutsceneState::HoldPlayersStill(bool hold) {
    held = hold;
}
