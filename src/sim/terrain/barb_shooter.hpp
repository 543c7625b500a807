#pragma once
// An alien growth in a block cell that fires one barb out of its open side when
// it is hit, when it lands after falling, or when the level's alien telepathy
// wakes it. The barb leaves 0.15 s after the trigger. Every peer runs the
// trigger from the shared block simulation, but only the level's owner (the
// host) spawns the barb, over the network, so one barb flies on every peer. A
// block reset (a level restarted in place) arms it again.

#include "terrain/falling_block.hpp"

class AlienBarbShooter : public FallingBlock {
    KAVOX_COMPONENT(AlienBarbShooter, FallingBlock)

  public:
    std::string alienBarbProjectile;
    bool hasShhotProjectile = false;
    engine::Vector3 direction{-1, 0, 0};
    engine::Ref<engine::GameObject> barb;
    float fireSpeed = 400.0f;
    bool firing = false;
    float fireDelay = 0.15f;
    static constexpr float kFireDelay = 0.15f;

    void FirstFrame() override;
    bool ShouldEnable() const override { return FallingBlock::ShouldEnable() || firing; }
    void Update() override;
    void Damage(DamageObject damageObject) override;
    void Land() override;
    using FallingBlock::SetRotation;
    void SetRotation(float newAngle) override;
    void FinishRoll(float final_zAngle) override;
    void ResetBlock() override;

    // Starts the shot unless the barb has gone (the telepathy's wake-up).
    void Activate(int chainCount);
    void StartFiring();
    void FireProjectile();
    // The barb flies out against the cell's right axis: angle 0 to the left,
    // 180 to the right, -90 up, 90 down.
    void SetDirection();
};
