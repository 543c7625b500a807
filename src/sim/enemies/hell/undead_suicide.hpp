#pragma once
// The undead suicide soldier: the suicide soldier of the hell, with a longer
// fuse. Alerted he screams (from then on he is charged), runs at the heroes
// and, a hero close ahead, leaps at him and bursts where he lands; he leaps
// off ledges too, and any landing once he has screamed sets him off. Killed he
// goes off sooner than the living one (0.6 to 0.8 s).
//
// His blast is the suicide soldier's: his owner sets it off and tells the
// other peers, so a landing seen on every peer bursts once.

#include "ai/suicide_ai.hpp"
#include "enemies/mook_suicide.hpp"

class MookSuicideUndead : public MookSuicide {
    KAVOX_COMPONENT(MookSuicideUndead, MookSuicide)

  public:
    // Leaps this peer's copy has made.
    int leaps = 0;

    // The leap: forward at 1.2 times his speed, up at 0.9 of his jump, tumbling.
    void Leap();

    void Start() override;
    void GetEnemyMovement() override;
    void Land() override;

  private:
    bool wasSpecial_ = false;
};

// His brain: the suicide soldier's, with an 8 s fuse; it leaps at a hero
// within 54 ahead instead of blowing up beside him, and off a ledge ahead.
class UndeadSuicideAI : public SuicideAI {
    KAVOX_COMPONENT(UndeadSuicideAI, SuicideAI)

  public:
    UndeadSuicideAI() { suicideTimer = 8.0f; }

    void DoAlertedThink() override;
    void GetInput(UnitBrainButtons& buttons) override;
};
