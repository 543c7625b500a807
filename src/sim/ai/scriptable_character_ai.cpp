/*
 * Resets the mental state and queues a wait, never a move.
 */
#include "ai/scriptable_character_ai.hpp"

KAVOX_REGISTER(ScriptableCharacterAI) {}

void ScriptableCharacterAI::Think() {
    mentalState = MentalState::Idle;
    AddAction(EnemyActionType::Wait, 1.0f);
}
