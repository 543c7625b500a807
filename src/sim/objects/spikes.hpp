#pragma once
// Spikes or barbed wire on a block (the block's `spikes`). Barbed wire slows a
// unit running through it and weakens its jumps; ground spikes impale a unit
// that falls onto them from high enough. They become the spikes of the block
// they lie on when they start, as every doodad finds the ground below it.

#include "objects/impaler.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/live_count.hpp"

class TestMarvadiAnim;

class Spikes : public Impaler {
    KAVOX_COMPONENT(Spikes, Impaler)

  public:
    bool barbedWire = false;
    // A fall onto the spikes impales from this far above them (half as far for
    // enemies), and only within spikeTrapHeight.
    float spikeTrapHarmlessHeight = 1.0f, spikeTrapHeight = 6.0f;
    // Heroes are impaled too (and held).
    bool impaleHeroes = true;
    // The stakes have turned red under a first body.
    bool bloody = false;
    // Whether these spikes are barbed wire (the same for every unit).
    virtual bool IsBarbedWire(TestMarvadiAnim* /*unit*/) const { return barbedWire; }
    bool EvaluateImpalent(TestMarvadiAnim* unit) override;
    void MakeImpaleEffects() override;

  private:
    LiveCount<Spikes> live_;
};
