#pragma once
// The motorbike's brain. Idle, it looks every 0.8 s whether the bike has come
// on screen; once it has, it becomes alert and stays so. Alert, it rides left
// for ever and fires the rider's attack when a hero is within reach ahead. It
// never hears sounds or gets attracted, and blinded it only fires.

#include "ai/polymorphic_ai.hpp"

class MookMotorBikePolyAI : public PolymorphicAI {
    KAVOX_COMPONENT(MookMotorBikePolyAI, PolymorphicAI)

  public:
    // How far ahead (left of the bike) a hero is within the attack's reach.
    float attackXRange = 56.0f;

    void DoIdleThink() override;
    void DoAlertedThink() override;
    void LookForEnemy() override;
    void GetInput(UnitBrainButtons& buttons) override;
    void Attract(float, float) override {}
    void HearSound(float, float) override {}
    void Blind() override;
    void Blind(float time) override;
};
