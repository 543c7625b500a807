#pragma once
// A hanging doodad: a falling block such as a sack that hangs from the block
// above it. When that block goes (or is broken, or disturbed) the host drops it
// on every peer (`DropRPC`, taken from the host alone), on one frame a tenth of
// a second after it saw the block go; it bursts in a cloud
// of dust when it lands or falls onto a unit, which it does not hurt.

#include "ai/decision_time.hpp"
#include "terrain/falling_block.hpp"

class DoodadHanging : public FallingBlock {
    KAVOX_COMPONENT(DoodadHanging, FallingBlock)

  public:
    // The block it hangs from: the one above it when the level starts.
    engine::Ref<Block> attachedBlock;
    bool wasAttached = false;
    bool detached = false;

    void FirstFrame() override;
    void Disturb() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void CollapseForced(float xI, float yI, float chance) override;
    using FallingBlock::CollapseForced;
    bool ShouldEnable() const override { return true; }
    // It hangs: nothing rests on it, and it is no ground to walk on.
    bool NotBroken() const override { return false; }
    void Update() override;
    void HitUnits() override;
    void Land() override;
    void DetachRope();
    // Every peer's drop on the host's word that the block it hung from is gone.
    void DropRPC();

  private:
    bool disturbSent_ = false;
    // The host's drop, waiting for its moment.
    decision_time::Pending drop_;
    void DropWhenDue();
    bool addedToGrid_ = false;
    void Dust(float yI_, float force, engine::Color colour);
};
