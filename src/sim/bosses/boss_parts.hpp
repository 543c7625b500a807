#pragma once
// The parts of a boss that strikes aimed at the ground can still reach: a relay
// that passes damage on to its boss, a block of a boss's body and a rocket
// battery. A block piece is also solid ground for units: it hears when a unit
// stands on it, lands on it or jumps off it. The rest of their behaviour comes
// with the bosses.

#include "engine/engine.hpp"
#include "objects/live_count.hpp"

class TestMarvadiAnim;

class DamageRelay : public engine::Behaviour {
    KAVOX_COMPONENT(DamageRelay, engine::Behaviour)
};

class BossBlockPiece : public engine::Behaviour {
    KAVOX_COMPONENT(BossBlockPiece, engine::Behaviour)

  public:
    // A unit jumping off the piece gets 1.9 times its take-off speed.
    bool isBouncy = false;
    virtual void BounceOn() {}
    virtual void LandOn(float /*yI*/) {}
    virtual void StandingOnBlock(TestMarvadiAnim* /*unit*/, float /*t*/) {}

  private:
    // Units ask what they stand on every frame: without a piece alive, none is.
    LiveCount<BossBlockPiece> live_;
};

class BossBlockRocketBattery : public engine::Behaviour {
    KAVOX_COMPONENT(BossBlockRocketBattery, engine::Behaviour)
};
