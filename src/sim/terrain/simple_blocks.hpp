#pragma once
// Three plain block kinds and a decoration: ladders (climbable, not solid to the
// map; an alien ladder swings after a unit climbs off it), steel (takes damage
// but never collapses), big blocks (the base of two-by-two blocks such as the
// cages), and a decoration piece that only stays on a corner block.

#include "terrain/block.hpp"

class LadderBlock : public Block {
    KAVOX_COMPONENT(LadderBlock, Block)

  public:
    bool isAlien = false;
    float jiggleAmplitudeStart = 2.0f, jiggleFrequencyStart = 5.0f;
    float amplitudeFallOff = 4.0f;  // amplitude lost per second
    float jiggleAmplitude = 0.0f, jiggleFreq = 0.0f;
    engine::Ref<engine::SpriteSM> jigglyMiddle, rightSide;
    bool isTopLadderBlock = false;

    void FirstFrame() override;
    void ResetBlock() override;
    bool ShouldEnable() const override;
    void Update() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    // A unit has just climbed off this ladder (the message "OnVekExit").
    void OnVekExit() { Jiggle(); }
    void Jiggle();
};

class SteelBlock : public Block {
    KAVOX_COMPONENT(SteelBlock, Block)

  public:
    // Steel never collapses; damage only lowers its health.
    void Collapse(float, float, float) override {}
    // Mended: a steel block hit below 1 health stays standing and solid (its
    // collider stays on), so the map now counts it solid too, until something
    // that does not go through a collapse destroys it.
    bool NotBroken() const override { return !destroyed; }
};

class BigBlock : public Block {
    KAVOX_COMPONENT(BigBlock, Block)

  public:
    // A collapse offered with a chance below 1 (spreading from below) does not reach it.
    bool cannotCrumbleFromBelow = true;
    bool disturbedAbove = false;

    void ResetBlock() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void Collapse(float xI, float yI, float chance) override;

  protected:
    void Effects(float force);
};

// A decoration under a block that goes when the block has a block above or to its
// left, or when the block is destroyed.
class StupidArial : public engine::Behaviour {
    KAVOX_COMPONENT(StupidArial, engine::Behaviour)

  public:
    engine::Ref<Block> block;
    void Start() override;
    void Update() override;
};
