#pragma once
// The dog's brain, and the base of every leaping enemy's. Its Fire action is a
// leap: the unit jumps and, after a short delay, holds fire (the bite) for a
// moment while pressing the way it faces. Alerted, it runs at its enemy in
// short dashes and leaps at walls, steps, gaps and random moments. It looks
// for corpses and thrown objects, walks to them and eats the corpses. Any
// sound alerts it fully at once.

#include "ai/polymorphic_ai.hpp"

class DogAI : public PolymorphicAI {
    KAVOX_COMPONENT(DogAI, PolymorphicAI)

  public:
    float targetAlertX = 0.0f, targetAlertY = 0.0f;
    float holdFireTime = 0.0f;
    int ladderLayer = 0;
    float fireDelay = 0.1f;
    engine::Ref<engine::Transform> fetchObject;
    float fetchProximity = 12.0f;
    float nearestCorpseX = 0.0f;
    float eatCorpseTime = 0.0f;
    bool attractedToCorpse = false;
    bool alertOnHearingSound = true, suspiciousOnHearingSound = false;
    bool randomJumpsWhenAlert = true;
    float attackHoldFireDuration = 0.14f, attackHoldFireDelay = 0.13f;
    bool jumpWhileAttacking = true, jumpAtEdges = true;
    bool checkLineOfSightForAttackRange = false;
    float attackRangeX = 32.0f, attackRangeY = 32.0f;
    float specialAfterEatingTime = 3.0f;

    // ---- the leap ----
    virtual void StartAttackingInput(bool& jump, bool& fire, bool& special);
    virtual void RunJumpAttackingInput(bool& left, bool& right, bool& fire);
    // ---- tests and reactions ----
    virtual bool IsEnemyNearbyInAttackRange();
    virtual void JumpOverStep();
    virtual bool CheckJump();
    virtual bool DogWillCheckForCorpses();
    bool CheckForCorpse();
    virtual void FetchObject(engine::Transform* object);
    void StartEatingCorpse();

    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;
    void Awake() override;
    void Think() override;
    void DoAttractedThink() override;
    void DoAlertedThink() override;
    bool IsAtActionGridpoint(const ActionObject& action) const override;
    void GetInput(UnitBrainButtons& buttons) override;
    void HearSound(float alertX, float alertY) override;
    void LookForEnemy() override;
    void CheckJumpOverStep() override;
    void StopAllActions() override;

  protected:
    // One or two cells, each half the time.
    int OneOrTwo() { return RandomValue() > 0.5f ? 2 : 1; }
    int EitherWay() { return RandomValue() > 0.5f ? -1 : 1; }
    bool Ray(float x, float y, float dx, float dy, float length, int mask) const;
};
