#pragma once
// Burning containers that stand in the level like small boulders: they claim
// their cells, watch the ground under every column and fall when unsupported.
// A brazier breaks where it lands (or bounces) and spills its fire on the units
// and ground around it; a fire bin breaks when it lands and sets the blocks
// beside it alight, or those two and three cells away when it rolls over.

#include "terrain/boulder_block.hpp"

class BrazierBlock : public BoulderBlock {
    KAVOX_COMPONENT(BrazierBlock, BoulderBlock)

  public:
    engine::Ref<engine::GameObject> flameSource;

    bool ShouldEnable() const override { return true; }
    void Bounce() override;
    void Land() override;
    void DestroyBlockInternal(bool collapseBlocksAround_) override;
};

class FireBinDoodad : public BoulderBlock {
    KAVOX_COMPONENT(FireBinDoodad, BoulderBlock)

  public:
    engine::Ref<engine::GameObject> fire;
    bool hasFire = true;

    void Land() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void DestroyBlockInternal(bool collapseBlocksAround_) override;
    void FinishRoll(float final_zAngle) override;

  private:
    // Puts the fire out; false when it was out already.
    bool TakeFire();
};
