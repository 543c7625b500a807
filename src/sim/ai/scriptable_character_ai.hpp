#pragma once
// The brain of a character the level's triggers drive: it never acts on its
// own. Each think makes it idle and waits a second; the triggers' character
// commands queue what it does (and while a trigger holds it, it does not think
// at all).

#include "ai/polymorphic_ai.hpp"

class ScriptableCharacterAI : public PolymorphicAI {
    KAVOX_COMPONENT(ScriptableCharacterAI, PolymorphicAI)

  public:
    void Think() override;
};
