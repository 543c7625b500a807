/*
 * Asks the slot's value orchestrator to modify a base PrimaryFire value of 0; a number outside the
 * slots gives 0 unasked.
 */
#include "heroes/perks/value_orchestrator.hpp"
#include "players/hero_controller.hpp"
#include "players/player_slots.hpp"

int HeroController::GetPrimaryFireLevel(int playerNum) {
    if (playerNum < 0 || playerNum >= PlayerSlots::kSlots) return 0;
    return ValueOrchestrator::ForPlayer(playerNum).GetModifiedIntValue(ModifiableType::PrimaryFire,
                                                                       0);
}
