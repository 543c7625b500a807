#pragma once
// The messages one peer delivers to the copies of a level object on the others.

#include "engine/engine.hpp"
#include "units/damage_object.hpp"

class NetworkSendMessage {
    KAVOX_TYPE(NetworkSendMessage, void)

  public:
    // The record reaches every handler of the receiver, without the policy asked
    // again; only the hit's decider (or the owner of a sender that always
    // forwards) may send it. A hit on a block or a doodad is held to `at`, its
    // moment on the level's clock (the host's) as the decider read it.
    static void Damage(engine::GameObject* receiver, DamageObject record, double at);
    // The new object hears "StepOnBlockImmediate" (from the host, which made it).
    static void StepOnBlockImmediate(engine::GameObject* object);
};
