/*
 * Gives the base trigger an empty answer to enemy deaths.
 */
#include "triggers/trigger.hpp"

void Trigger::EvaluateEnemyDeathEvent(Unit*) {}
