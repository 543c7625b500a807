#pragma once
// The airship's brain. Before its first frame it measures the ground below
// it: where there is some it will sink once, to `heightOffGround` over it.
// Idle, it looks down on both sides for a hero; seeing one (or, when set to,
// once the camera's right edge has passed it) it becomes alerted, sinks the
// once and, while it knows its target, drops a burst of soldiers, waits,
// becomes idle and looks again.

#include "ai/tank_poly_ai.hpp"

class MookBlimpAI : public TankPolyAI {
    KAVOX_COMPONENT(MookBlimpAI, TankPolyAI)

  public:
    float startPositionY = 0.0f;
    bool hasDescended = false;
    bool mustDescend = false;
    float descendAmount = 96.0f;
    float heightOffGround = 64.0f;
    bool willDescendAutomaticallyOnce = false;

    void InitialSetup() override;
    void DoIdleThink() override;
    void DoAlertedThink() override;
    void RunHoverInput(bool& left, bool& right, bool& up, bool& down,
                       const ActionObject& currentAction) override;
    // The ground below: whether it sinks, and how far.
    void MeasureDescent();
};
