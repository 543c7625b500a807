#pragma once
// The mortar soldier's older brain: it never starts a walk of its own (the
// patrol walks and the combat cycle's moves only turn and wait), and aware it
// fires its shell in the older brain's combat cycle, setting the shooting state
// straight (no one-frame shot or turn requests). After its greeting the next
// think does nothing, and the one after fires.

#include "ai/enemy_ai.hpp"

class MortarAI : public EnemyAI {
    KAVOX_COMPONENT(MortarAI, EnemyAI)

  public:
    void StartMoving() override {}
    void DoAlertedThink() override;
    // His combat cycle tells the statistics nothing of the heroes he sees.
    void CheckNotifyStatisticsAlerted() override {}

  private:
    void Fire();
};
