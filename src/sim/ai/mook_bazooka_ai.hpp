#pragma once
// The bazooka soldier's brain: alerted, it fires one rocket between two half
// pauses and steps about a little; two thinks in a row without seeing a player
// make it suspicious again, with a question.

#include "ai/polymorphic_ai.hpp"

class MookBazookaAi : public PolymorphicAI {
    KAVOX_COMPONENT(MookBazookaAi, PolymorphicAI)

  public:
    void DoAlertedThink() override;
};
