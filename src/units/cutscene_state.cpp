/*
 * Holds one flag: the latest report wins, and overlapping scenes aren't counted.
 */
#include "units/cutscene_state.hpp"

#include "engine/engine.hpp"

namespace {
engine::EngineLocal<bool> playing;
}

bool CutsceneState::InCutscene() {
    return *playing;
}
void CutsceneState::SetInCutscene(bool value) {
    playing = value;
}
