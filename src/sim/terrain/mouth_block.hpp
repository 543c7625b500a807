#pragma once
// An organic tube cell. Cells of one ground type that touch form a chain; the
// chain's open ends carry a mouth one cell beyond them. A dying cell damages
// the pipe cells beside it, so a chain goes off one cell every 0.2 s along
// every branch, each death sound higher than the last. The city tube dies
// alone: no slime, no damage to its neighbours.
//
// The mouth faces out of the open end; what it swallows and how the tube
// carries it belongs to the mouth's own work. The mouth dies with its cell, and
// its cell collapses when the mouth is destroyed.

#include "terrain/pipe_block.hpp"

class AssMouthBlock : public PipeBlock {
    KAVOX_COMPONENT(AssMouthBlock, PipeBlock)

  public:
    engine::Ref<engine::GameObject> orificeInstance;
    bool isCityAssMouth = false;
    float debug = 0.0f;
    float deathPitch = 1.0f;

    // The template of the mouth placed at an open end.
    static constexpr const char* kMouthTemplate = "Tube Mouth";

    bool IsEndCap() const;
    bool IsEndCorner() const;
    Block* GetOppositeBlock(Block* current) const;
    // The next cell for something that came from `prevBlock` (none at the start).
    Block* GetNextBlock(Block* prevBlock) const;
    void SetIncrementedDeathPitch(float prevBlockPitch);
    void PlayDistortion(int /*dir*/, float /*FrameRateTimer*/) {}
    // The next pitch along a chain after `prev`.
    static float NextPitch(float prev) { return prev + std::min(0.15f, (3.0f - prev) * 0.5f); }

    void OnDestroy() override;
    void FirstFrame() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void DestroyBlockInternal(bool collapseBlocksAround_) override;
    bool ShouldEnable() const override { return true; }
    void ResetBlock() override;
    void PlayDeathSound() override;
    void ShowForeground(bool isEarth, bool isBrick, bool onlyEdges) override;
    void Explode() override;

  private:
    // Destroys the mouth there is, then makes one for an end cap.
    void CreateOrifice();
};
