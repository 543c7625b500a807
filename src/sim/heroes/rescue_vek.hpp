#pragma once
// The hero held in a cage. Breaking the cage frees it; what a hero that reaches
// a freed prisoner gets (a revived player or a swapped hero) comes with the
// players' rescue work. Until then the prisoner is shown once freed, and dies
// with its cage when the cage is broken with it inside.

#include "units/damage_type.hpp"
#include "units/kavox_object.hpp"

class RescueVek : public KavoxObject {
    KAVOX_COMPONENT(RescueVek, KavoxObject)

  public:
    int playerNum = 5;
    bool freed = false;
    bool gibbed = false;
    // A hero reached it and this peer asked the host; the host granted it.
    bool rescueAsked = false, waitingOnServerResponse = false;

    // Waiting in its cage, it is on the hero controller's list of those
    // awaiting rescue (the list the searches for the nearest one walk) and
    // counts among the level's caged prisoners in the statistics.
    void Start() override;

    // Out of its cage: visible, free to be reached.
    virtual void Free();
    // Killed with its cage.
    virtual void GibNow(DamageType type, float xI_, float yI_);
};
