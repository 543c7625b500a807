#pragma once
// The explosive barrel: a falling block that goes off when it is shot, burnt,
// crushed or dropped. It explodes at once or, with a fuse, burns and blinks
// first. Its blast damages the ground around it (setting other barrels off in
// the same frame), hurts and throws units and spreads fire; every peer plays it
// once. The acid barrel bursts into slime instead of fire, and the alien barrel
// swells and bursts when alien telepathy wakes it.
//
// Which peer decides a hit: a shot from a unit is decided on that unit's own
// peer, which alone asks its camera whether the barrel is on screen; the other
// peers do not react to the forwarded hit and follow the decider's collapse or
// fuse. A hit from something every peer runs alike (a blast, a block, the level)
// never asks a camera, so a chain of barrels goes off alike everywhere.

#include <memory>

#include "terrain/falling_block.hpp"

namespace engine {
class Material;
}
class TargetableObject;

class BarrelBlock : public FallingBlock {
    KAVOX_COMPONENT(BarrelBlock, FallingBlock)

  public:
    BarrelBlock();
    // Its template carries a target for homing weapons.
    static constexpr bool kHomingTarget = true;

    std::string fire1, fire2, fire3;  // flicker templates of the fuse
    float range = 60.0f;
    bool fullExplosion = true;
    bool shakeWhileBurning = false;
    bool forceExplosions = false;
    float delayExplosionTime = 0.0f;
    float explosionCounter = 0.0f;
    float warningCounter = 0.0f;
    bool warningOn = false;
    // The blink before the blast: the barrel's own picture burnt bright. A
    // template may give its own; else it is made at set-up from the material
    // the sprite had then, which the blink goes back to.
    std::shared_ptr<engine::Material> warningMaterial;
    // The sprite's colour at set-up (the alien egg's blink goes back to it).
    engine::Color normalTint{1, 1, 1, 1};
    DamageType damageType = DamageType::Fire;
    bool firstFrame = true;
    bool exploded = false;
    // The aim point of homing weapons on the same object, taken at set-up; off
    // from the explosion until the block is reused.
    engine::Ref<TargetableObject> targetableObject;

    bool Exploded() const { return exploded; }

    void FirstFrame() override;
    void DamageInternal(int damage, float xI, float yI) override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void SetCollapsedVisuals() override;
    bool ShouldEnable() const override { return true; }
    void Update() override;
    void ResetBlock() override;
    void Burn(DamageObject d) override;
    void ForceBurn() override;
    void Land() override;

    // Asks every peer to explode, unless this one already has.
    virtual void MakeEffects();
    // A remote call: plays the explosion once per peer.
    virtual void Explode();
    virtual void RunExploding();
    void RunWarning(float t_, float explosionTime);
    // A remote call: starts the fuse unless it runs.
    void StartExplosionTimerRPC();
    void StartExplosionTimer();

  protected:
    // Homing weapons no longer aim at it (every explosion starts so, even a
    // repeated one).
    void StopBeingATarget();
    // The barrel collapses at once (no fuse) or its fuse starts.
    void SetOff();
    // Whether a non-fire hit may set the barrel off on this peer.
    bool HitCounts() const;
    void ShowWarning(bool on);
    std::shared_ptr<engine::Material> setupMaterial_;
};

// Bursts into acid: slime, a slime cover and acid damage, no fire.
class BarrelAcidBlock : public BarrelBlock {
    KAVOX_COMPONENT(BarrelAcidBlock, BarrelBlock)

  public:
    void Explode() override;
};

// Set off by alien telepathy: swells for six frames, then bursts as a barrel.
class ExplodingAlienBarrel : public BarrelBlock {
    KAVOX_COMPONENT(ExplodingAlienBarrel, BarrelBlock)

  public:
    int explodingFrame = 0;
    void Activate(int chainCount);
    void RunExploding() override;
};
