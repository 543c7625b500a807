#pragma once
// The big guy's brain: alerted, it fires in long bursts, turns round to keep
// facing the side it is attacking, and loses interest after a few thinks
// without seeing its target. It never patrols into a gap one cell high. The
// armoured suit's brain is the same. The elite's brain charges at its target,
// leaps when close and shoots on every fourth think.

#include "ai/polymorphic_ai.hpp"

class BigGuyAI : public PolymorphicAI {
    KAVOX_COMPONENT(BigGuyAI, PolymorphicAI)

  public:
    bool canBeScared = true;
    // The side being attacked: -1 left, +1 right, 0 none.
    int attackingDirection = 0;

    void Awake() override;
    void FullyAlert(float x, float y, int playerNum) override;
    bool Panic(int direction, bool forgetPlayer) override;
    void SetMentalState(MentalState newMentalState) override;
    void Reassess() override;
    void Blind() override;
    using PolymorphicAI::Blind;
    void ForgetPlayer() override;
    void FaceDirectionWhileAlerted(float alertX, float alertY) override;
    void SetupAvailableGridPoints() override;
    void AddLaughAction() override;
    void DoAlertedThink() override;
};

class ArmouredMookAI : public BigGuyAI {
    KAVOX_COMPONENT(ArmouredMookAI, BigGuyAI)
};

class BigGuyEliteAI : public BigGuyAI {
    KAVOX_COMPONENT(BigGuyEliteAI, BigGuyAI)

  public:
    // Where the target was last seen.
    float targetX = -1.0f, targetY = -1.0f;
    int jumpRange = 96;
    int justAttackRange = 72;
    bool isCharging = false;
    // Alerted thinks so far.
    int attackIndex = 0;

    void Update() override;
    void FullyAlert(float x, float y, int playerNum) override;
    void DoAlertedThink() override;
    void UpdateTargetPosition();

  private:
    void QueueLeap(float wait);
};
