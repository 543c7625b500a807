#pragma once
// Spikes or barbed wire on a block (the block's `spikes`). Barbed wire slows a
// unit running through it and weakens its jumps; the impaling of ground spikes
// comes with the traps.

#include "objects/level_object_kinds.hpp"

class TestMarvadiAnim;

class Spikes : public Doodad {
    KAVOX_COMPONENT(Spikes, Doodad)

  public:
    bool barbedWire = false;
    // Whether these spikes are barbed wire (the same for every unit).
    virtual bool IsBarbedWire(TestMarvadiAnim* /*unit*/) const { return barbedWire; }
    // Sits on `block`: the block's spikes, in its cell.
    void AttachTo(Block& block);
};
