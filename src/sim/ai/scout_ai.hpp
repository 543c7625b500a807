#pragma once
// The scout's brain. Idle, it wanders and looks about. Alerted by a hero, it
// greets him, waits its reaction time and runs to the nearest interest point
// (a switch or an enemy door), or else 32 columns away from the alert; on the
// way it shouts and waves every 0.7 to 1.5 s, and a shout while it runs
// alerts the soldiers near it. At a door it sends the door's next soldiers to
// where the hero was first seen. It then paces at the goal and calms down.
// Alerted, it ignores further sounds and full alerts until it forgets the hero.

#include "ai/polymorphic_ai.hpp"
#include "map/grid_point.hpp"
#include "units/direction_enum.hpp"

class ScoutMookInterestPoint;

class ScoutAI : public PolymorphicAI {
    KAVOX_COMPONENT(ScoutAI, PolymorphicAI)

  public:
    DirectionEnum runDirection = DirectionEnum::None;
    GridPoint startPoint;
    engine::Ref<ScoutMookInterestPoint> mookInterestPoint;
    // The second bubble over the scout while he shouts.
    engine::Ref<engine::Behaviour> kordathBubble;
    float alertDelay = 0.0f;
    // Shouts so far, and those that alerted the soldiers near him.
    int shouts = 0, alertingShouts = 0;

    void DoIdleThink() override;
    void HearSound(float alertX, float alertY) override;
    void ForgetPlayer() override;
    void FullyAlert(float x, float y, int playerNum) override;
    void GetInput(UnitBrainButtons& buttons) override;
    void RestartExclamationBubble_Networked() override;
};
