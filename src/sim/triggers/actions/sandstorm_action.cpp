/*
 * Applies one record to the level's sandstorm in a fixed order: wind force, then start or stop,
 * then the deadly band.
 */
#include "triggers/actions/sandstorm_action.hpp"

#include "wind/sandstorm.hpp"

void SandStormAction::Start() {
    Sandstorm* storm = Sandstorm::Instance();
    state = TriggerActionState::Done;
    if (storm == nullptr) return;
    if (!info->stopSandStorm) storm->SetWindForce(info->sandStormForce);
    // Start wins when both flags are set, though the wind force then stays as it was.
    if (info->startSandStorm)
        storm->StartStorm(info->sandStormDelay, info->direction == DirectionEnum::Left ? -1 : 1);
    else if (info->stopSandStorm)
        storm->StopStorm();
    if (info->startDeadlySandStorm) storm->StartDeadlySandstorm();
}
