#pragma once
// Spikes or barbed wire on a block (the block's `spikes`). Barbed wire slows a
// unit running through it and weakens its jumps; ground spikes impale a unit
// that falls onto them from high enough.

#include "objects/level_object_kinds.hpp"

class TestMarvadiAnim;

class Spikes : public Doodad {
    KAVOX_COMPONENT(Spikes, Doodad)

  public:
    bool barbedWire = false;
    // A fall onto the spikes impales from this far above them (half as far for
    // enemies), and only within spikeTrapHeight.
    float spikeTrapHarmlessHeight = 1.0f, spikeTrapHeight = 8.0f;
    bool bloody = false;
    // Whether these spikes are barbed wire (the same for every unit).
    virtual bool IsBarbedWire(TestMarvadiAnim* /*unit*/) const { return barbedWire; }
    // Whether the spikes take the unit (or still hold it).
    virtual bool EvaluateImpalent(TestMarvadiAnim* unit);
    // Every peer: the unit is held on the spikes and dies there. Sent by the
    // unit's owner, or by any peer for an enemy (checked here).
    void ImpaleUnit(TestMarvadiAnim* unit);
    void ForceBloody() { bloody = true; }
    virtual void PlayCutSound() {}
    // Sits on `block`: the block's spikes, in its cell (kept when it starts).
    void AttachTo(Block& block);
    void Start() override;

  private:
    bool attached_ = false;
};
