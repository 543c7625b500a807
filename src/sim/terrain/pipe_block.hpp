#pragma once
// Pipes: brick-like cells that never partly crumble. A volatile pipe lights a
// short fuse when it is first brought down and then explodes, hurting units
// and the ground around it; an oil pipe leaks a stream of oil blobs from the
// side a shot came from, one leak at a time.

#include "terrain/dirt_block.hpp"

class PipeBlock : public BrickBlock {
    KAVOX_COMPONENT(PipeBlock, BrickBlock)

  public:
    bool isVolatile = false;
    engine::Ref<engine::Behaviour> volatileAgent;
    bool hasBeenDamaged = false;
    float explodeDelayTime = 0.2f;
    bool shouldCreateOilOnDamage = false;
    bool isCreatingOil = false;
    float explodeDelay = 0.0f;
    int explosionDamage = 10;
    float explosionRange = 25.0f;
    bool exploded = false;

    bool IsVolatile() const { return isVolatile; }
    void SetIsVolatile(bool v) { isVolatile = v; }
    // Remembers the nearer of the agents offered and makes the pipe volatile.
    void SetVolatile(engine::Behaviour* agent);

    void ShowTopEdge() override {}
    void ShowBottomEdge() override {}
    void ShowLeftEdge() override {}
    void ShowRightEdge() override {}
    void DamageInternal(int damage, float xI, float yI) override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void Collapse(float xI, float yI, float chance) override;
    bool ShouldEnable() const override;
    void Update() override;
    void ResetBlock() override;
    virtual void PlayEffortSound();
    virtual void Explode();

    // The leak's starting push for a shot from xI, with a whole number n in 80..129.
    static engine::Vector2 LeakForce(float xI, int n) {
        return {-(xI >= 0.0f ? 1.0f : -1.0f) * static_cast<float>(n), 30.0f};
    }

  private:
    void StartLeak(float xI);
};
