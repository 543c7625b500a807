#pragma once
// The rifle soldier's brain: it turns back toward a player it sees behind it,
// fires a second burst at a player in line with it, and (when set to) stops
// firing soon after it loses sight of him.

#include "ai/polymorphic_ai.hpp"

class MookTrooperAI : public PolymorphicAI {
    KAVOX_COMPONENT(MookTrooperAI, PolymorphicAI)

  public:
    bool willStopFiringQuickly = false;

    void DoAlertedThink() override;
};
