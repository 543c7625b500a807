#pragma once
// A beehive: a falling block that hangs on a rope from the block above it.
// When that block goes (or is disturbed, or broken) the hive drops on every
// peer; it bursts when it lands or falls onto a unit, and the bees inside are
// let loose. The bees are the level's swarm: the hive only starts it through
// the swarm starter it is given (none: nothing flies out).

#include <functional>

#include "terrain/falling_block.hpp"

class DoodadBeehive : public FallingBlock {
    KAVOX_COMPONENT(DoodadBeehive, FallingBlock)

  public:
    float ropeLength = 16.0f;
    // The rope drawn up from the hive to what it hangs from.
    engine::Ref<engine::SpriteSM> beehiveRope;
    engine::Ref<Block> attachedBlock;
    bool wasAttached = false;
    bool detached = false;
    bool beesReleased = false;

    static constexpr float kLongestRope = 500.0f;
    static constexpr float kRopeRay = 624.0f;

    // The rope from the hive (centre y) up to a hit at hitY.
    static float RopeLengthTo(float y, float hitY);
    // What lets the swarm loose at a point (the swarm's own work sets it).
    using SwarmStarter = std::function<void(DoodadBeehive& hive)>;
    static void SetSwarmStarter(SwarmStarter starter);

    void Disturb() override;
    void FirstFrame() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void Collapse(float xI, float yI, float chance) override;
    void CollapseForced(float xI, float yI, float chance) override;
    using FallingBlock::CollapseForced;
    bool ShouldEnable() const override { return true; }
    void Update() override;
    void HitUnits() override;
    void Land() override;
    void DetachRope();

  private:
    void Dust(float xI, float yI, float force, int count, engine::Color colour, float radius,
              float x_, float y_);
};
