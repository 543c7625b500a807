#pragma once
// The suicide soldier's brain. Once alerted it ignores sounds and no longer
// forgets or laughs at heroes; it walks one cell at a time toward where it
// last saw a hero; its fuse starts burning the first time it runs, and it
// presses fire (the blast) next to a hero, or when the fuse runs out (sooner
// against a wall). Only the owner's brain lights the fuse and presses fire.

#include "ai/polymorphic_ai.hpp"

class SuicideAI : public PolymorphicAI {
    KAVOX_COMPONENT(SuicideAI, PolymorphicAI)

  public:
    float suicideTimer = 4.0f, suicideDelay = 0.5f;
    bool hasLitFuse = false;

    void ForgetPlayer() override;
    void TryLaughAtDeadPlayer(int deadPayerNum) override;
    void TryForgetPlayer(int deadPayerNum) override;
    void HearSound(float alertX, float alertY) override;
    void FullyAlert(float x, float y, int playerNum) override;
    void Blind(float time) override;
    void DoIdleThink() override;
    void DoAlertedThink() override;
    bool IsAtActionGridpoint(const ActionObject& action) const override;
    void Update() override;
    void GetInput(UnitBrainButtons& buttons) override;
};
