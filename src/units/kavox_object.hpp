#pragma once
// The base of every object with a place in the level that can be hurt or
// destroyed: blocks, units, doodads. Only what the level map reads so far.

#include "engine/engine.hpp"

class KavoxObject : public engine::Behaviour {
    KAVOX_COMPONENT(KavoxObject, engine::Behaviour)

  public:
    bool destroyed = false;
    bool protectedFromDestruction = false;
    int health = 1;

    // Units that watch heroes drop what they know of player `playerNum`.
    virtual void ForgetPlayer(int playerNum, bool confuseMooks, bool amuseMooks);
};
