#pragma once
// The hooks through which an add-on on a soldier's object hears what happens to
// him: a hit, his death, his body torn apart, and a scout reaching the door it
// ran to. Each does nothing here; a soldier without one is simply not told.

#include "engine/engine.hpp"

struct DamageObject;

class MookDamageEffect : public engine::Behaviour {
    KAVOX_COMPONENT(MookDamageEffect, engine::Behaviour)

  public:
    virtual void TakeDamage(const DamageObject&) {}
    virtual void Death(const DamageObject&) {}
    virtual void Gib() {}
    virtual void ReachDoor() {}
};
