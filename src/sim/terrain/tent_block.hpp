#pragma once
// A tent: a block units bounce on. Its cloth sags and springs back when a unit
// lands on it or jumps off, and after a few hard landings the tent tears down
// on every peer: the level's owner (the host) sends the collapse. The collapse
// lowers the cloth once and throws paper each time it is shown.

#include "terrain/block.hpp"

// The cloth's spring: it scales the tent's height by its squish.
class TentSquisher : public engine::Behaviour {
    KAVOX_COMPONENT(TentSquisher, engine::Behaviour)

  public:
    float squishM = 0.00125f;
    float squishI = 0.0f;
    float squish = 0.0f;
    float squishDampening = 1.0f;
    float squishSpring = 100.0f;

    void Squish(float yI) { squishI += yI; }
    // One step of the spring over `dt` seconds.
    void Step(float dt);
    void LateUpdate() override;
};

class TentBlock : public Block {
    KAVOX_COMPONENT(TentBlock, Block)

  public:
    TentBlock();

    engine::Ref<TentSquisher> squisher;
    bool hasCollapsed = false;
    int landCount = 0;
    std::string paperBit1, paperBit2;

    // Landings faster than this (downwards) count.
    static constexpr float kHardLanding = -100.0f;
    // The landing after this many hard ones tears the tent down.
    static constexpr int kLandingsItTakes = 3;

    void FirstFrame() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void BounceOn() override;
    void LandOn(float yI) override;

  private:
    void CollapseVisuals();
};
