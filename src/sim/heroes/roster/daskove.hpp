#pragma once
// Daskove: the flying kicker who lives outside the world's clock. His frame
// time ignores the world's slow motion, his pistol fires bursts of six that
// finish once begun, and his special slows every peer's world to 0.35 for 2 s
// while the heroes (in a versus game only he) keep running in real time.

#include "heroes/roster/kick_heroes.hpp"

class Daskove : public MarvadiVek {
    KAVOX_COMPONENT(Daskove, MarvadiVek)

  public:
    // Real time since start-up, taken at the start step.
    float lastRealTime = 0.0f;
    // Shots fired in the current burst, and since the hero was made (the
    // second shapes the spread).
    int fireCount = 0, totalFireCount = 0;
    // A burst under way keeps firing without the trigger.
    bool sustainedFire = false;

    void Awake() override;
    void Start() override;
    // His frame time: the world's undone by its time scale.
    void SetDeltaTime();
    void SetHighFiveBoostDeltaTime() override;
    // His own time boost never runs out, so the controller's frame always asks
    // him for his frame time; a boost handed out changes nothing for him.
    void DaskoveBoost(float) override { daskoveBoostTime = 1.0f; }
    void RunFiring() override;
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void PlayAttackSound() override;
    using TestMarvadiAnim::PlayAttackSound;
    void UseSpecial() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    // The owner's special, run on every peer: each slows its own world.
    void DaskoveSpecialRPC();

    // The vertical speed of the n-th shot since the hero was made: twelve
    // values between -15 and 21, repeating.
    static float BurstSpread(int n);
};
