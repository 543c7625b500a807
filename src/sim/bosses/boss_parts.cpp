/*
 * Registers three boss part components, each with an empty registration body.
 */
#include "bosses/boss_parts.hpp"

KAVOX_REGISTER(DamageRelay) {}
KAVOX_REGISTER(BossBlockPiece) {}
KAVOX_REGISTER(BossBlockRocketBattery) {}
