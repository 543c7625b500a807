/*
 * Gives the base brain empty reactions to players, for brains to override.
 */
#include "ai/polymorphic_ai.hpp"

void PolymorphicAI::TryLaughAtDeadPlayer(int) {}
void PolymorphicAI::TryLooseSightOfPlayer(int) {}
void PolymorphicAI::TryForgetPlayer(int) {}

KAVOX_REGISTER(PolymorphicAI) {}
