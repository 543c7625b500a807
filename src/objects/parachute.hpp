#pragma once
// An open parachute as the things around it see it: heroes tear one they stand
// on, and passing units neither break it nor use it. The parachute's flight and
// drawing come with its own code.

#include "engine/engine.hpp"

class Parachute : public engine::Behaviour {
    KAVOX_COMPONENT(Parachute, engine::Behaviour)

  public:
    bool deformed = false;
    // Torn by a unit landing on it.
    virtual void Deform() { deformed = true; }
};
