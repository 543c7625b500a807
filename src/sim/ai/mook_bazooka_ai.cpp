/*
 * Queues one round for the alerted bazooka soldier, after a sight check that may first drop him to
 * suspicious.
 */
#include "ai/mook_bazooka_ai.hpp"

#include "units/unit.hpp"

KAVOX_REGISTER(MookBazookaAi) {}

void MookBazookaAi::DoAlertedThink() {
    using T = EnemyActionType;
    if (SeePlayerAlong(walkDirection)) {
        thoughtsSincePlayerSeen = 0;
    } else if (++thoughtsSincePlayerSeen > 1) {
        SetMentalState(MentalState::Suspicious);
        QueueWait(0.5f);
        RestartQuestionBubble_Networked();
        thoughtsSincePlayerSeen = 0;
    }
    // The state may have changed just above: after a second miss no shot is queued, only the
    // question's wait and the steps.
    if (mentalState == MentalState::Alerted) {
        QueueWait(delayBetweenFiring * 0.5f);
        AddAction(T::Fire, attackTime);
        QueueWait(delayBetweenFiring * 0.5f);
    }
    QueueAlertedSteps(false, false);
}
