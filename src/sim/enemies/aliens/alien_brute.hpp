#pragma once
// The brute: the heavy alien. A ground-shaking walker that charges with its
// head down (its brain holds fire with a direction), crushing the blocks and
// units in its path. A charge into steel, or head-on into another charging
// brute, stuns it; a released charge skids to a halt. It shrugs off most
// pushes, never panics, and kills itself falling from a great height.

#include "ai/decision_time.hpp"
#include "enemies/aliens/alien.hpp"

class AlienBrute : public Alien {
    KAVOX_COMPONENT(AlienBrute, Alien)

  public:
    float smashedTerrainStunDelay = 2.0f;
    int smashedRecoilFrames = 0;
    int groundLayersSmashed = 0;
    int maxGroundLayersSmashed = 2;
    int jumpingDownFrame = 0, jumpingUpFrame = 0;
    int landingFrame = 10;
    float lastYI = 0.0f;
    float lastTouchedGroundHeight = 0.0f;
    bool slimeBloodReady = true;
    float skidMarkDelay = 0.0f;
    float skidToHaltDecel = 0.0f;
    int deathFrame = 0, fallingDeathFrame = 0;
    float damageDelay = 0.0f;
    bool skiddingToHalt = false;
    // Head-on stuns taken (every peer counts its own).
    int headCollisions = 0;

    // A stun its owner decided (its charge met steel or another brute head on),
    // waiting for the moment every peer takes it, where the owner's brute was.
    decision_time::Pending stun;
    float stunX = 0.0f, stunY = 0.0f;

    bool IsCharging() const;
    void HeadCollision();
    // From the owner: its charge met steel or another brute there.
    void ChargeStunRPC(float atX, float atY);
    // The owner: the stun starts here and on every peer at the delay.
    void StartStunEverywhere();
    // Takes the waiting stun when its moment has come.
    void StartDueStun();
    void DamageGroundBelow();
    void ExplodeGroundBelow();

    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void KnockSimple(const DamageObject& damageObject) override;
    void Panic(bool) override {}
    void Panic(float, bool) override {}
    void Panic(int, float, bool) override {}
    void Stun(float time) override;
    bool IsHeavy() override { return true; }
    void Start() override;
    void Update() override;
    void AnimateActualIdleFrames() override;
    void AnimateActualNewRunningFrames() override;
    void AnimateActualJumpingFrames() override;
    void AnimateActualDeath() override;
    void AddSpeedLeft() override;
    void AddSpeedRight() override;
    void RunFiring() override;
    void Land() override;
    void CheckInput() override;
    void StopBeingBlind() override;
    MookType GetMookType() override { return MookType::Dog; }

  private:
    void StunAndRecoil();
    void BrainWaits(float seconds);
    void HitUnitsBelowFeet();
    void Gait(bool left);
    bool firedLastFrame_ = false;
};
