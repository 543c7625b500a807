#pragma once
// The ninja's brain: until he is found he stays crouched, glances about twice
// a moment and notices only a player within 48 units beside him; found (seen,
// hit or alerted) he leaps out toward his enemy once, with a shout, and fights
// as a rifle soldier.

#include "ai/mook_trooper_ai.hpp"

class MookNinjaAI : public MookTrooperAI {
    KAVOX_COMPONENT(MookNinjaAI, MookTrooperAI)

  public:
    bool hasBeenSpotted = false;
    // The leap out of hiding is pressed at the next input step.
    bool jumpOutSingleFrame = false;

    void DoIdleThink() override;
    void DoSuspiciousThink() override;
    void FullyAlert(float x, float y, int playerNum) override;
    void LookForEnemy() override;
    void GetInput(UnitBrainButtons& buttons) override;
    void SetRevealed(bool revealed, float fromX, float fromY) override;
    bool IsRevealed() const override { return hasBeenSpotted; }
    void ShowQuestionBubble() override;
    // Another peer's copy learns from its owner that he was found: he springs
    // out there too.
    void Synced() override;

  private:
    // Two short glances: a pause and a look, twice.
    void Glance();
    // Found: he turns toward x and leaps out at the next input step.
    void Spring(float x);
};
