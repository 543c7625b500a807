#pragma once
// The parts of a boss that strikes aimed at the ground can still reach: a relay
// that passes damage on to its boss, a block of a boss's body and a rocket
// battery. Their behaviour comes with the bosses; here they only mark objects.

#include "engine/engine.hpp"

class DamageRelay : public engine::Behaviour {
    KAVOX_COMPONENT(DamageRelay, engine::Behaviour)
};

class BossBlockPiece : public engine::Behaviour {
    KAVOX_COMPONENT(BossBlockPiece, engine::Behaviour)
};

class BossBlockRocketBattery : public engine::Behaviour {
    KAVOX_COMPONENT(BossBlockRocketBattery, engine::Behaviour)
};
