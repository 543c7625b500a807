#include "ai/motorbike_ai.hpp"

#include "feedback/camera_feedback.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(MookMotorBikePolyAI) {}

void MookMotorBikePolyAI::DoIdleThink() {
    QueueWait(0.4f);
    QueueLook();
    QueueWait(0.4f);
}

void MookMotorBikePolyAI::LookForEnemy() {
    if (!unit) return;
    // On screen is enough: no line of sight is needed.
    if (!CameraFeedback::Get().IsItSortOfVisible(unit->x, unit->y + 16.0f, 48.0f, 12.0f)) return;
    ClearActionQueue(false);
    AddAction(EnemyActionType::BecomeAlert, 0.3f);
    QueueWait(10.0f);
}

void MookMotorBikePolyAI::DoAlertedThink() {
    QueueWait(10.0f);
}

void MookMotorBikePolyAI::GetInput(UnitBrainButtons& b) {
    // It sets flags and clears none (the bike clears its own ways).
    if (!unit || mentalState != MentalState::Alerted) return;
    b.left = true;
    if (PlayerQueries::IsPlayerNearby(unit->x - 16.0f, unit->y, attackXRange, 32.0f)) b.fire = true;
}

void MookMotorBikePolyAI::Blind() {
    ClearActionQueue(false);
    seenEnemyNum = -10;
    SetMentalState(MentalState::Alerted);
    AddAction(EnemyActionType::Fire, 999999.0f);
}

void MookMotorBikePolyAI::Blind(float) {
    Blind();
}
