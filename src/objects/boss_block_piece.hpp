#pragma once
// A solid piece of a boss that units stand on like a block: it hears when a unit
// stands on it, lands on it or jumps off it. The boss parts build on it.

#include "engine/engine.hpp"

class TestMarvadiAnim;

class BossBlockPiece : public engine::Behaviour {
    KAVOX_COMPONENT(BossBlockPiece, engine::Behaviour)

  public:
    // A unit jumping off the piece gets 1.9 times its take-off speed.
    bool isBouncy = false;
    virtual void BounceOn() {}
    virtual void LandOn(float /*yI*/) {}
    virtual void StandingOnBlock(TestMarvadiAnim* /*unit*/, float /*t*/) {}
};
