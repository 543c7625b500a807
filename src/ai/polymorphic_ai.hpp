#pragma once
// The brain of an enemy unit, on the unit's object. Only the calls the level map
// makes so far; the brains themselves override them.

#include "engine/engine.hpp"

class PolymorphicAI : public engine::Behaviour {
    KAVOX_COMPONENT(PolymorphicAI, engine::Behaviour)

  public:
    virtual void TryLaughAtDeadPlayer(int playerNum);
    virtual void TryLooseSightOfPlayer(int playerNum);
    virtual void TryForgetPlayer(int playerNum);
    // The brain's alert state: alerted now, and when it last became alerted (0
    // for never).
    virtual bool IsAlerted() { return false; }
    virtual double LastAlertedTime() { return 0.0; }
    bool HasEverBeenAlerted() { return LastAlertedTime() > 0.0; }
    virtual void StopPanicking() {}
};
