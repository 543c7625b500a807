#pragma once
// The trigger action that starts or stops the level's sandstorm, sets its wind
// force and can send the deadly band. It acts at once and is done; without a
// sandstorm in the level it changes nothing.

#include "triggers/actions/environment_action_infos.hpp"
#include "triggers/trigger_action.hpp"

class SandStormAction : public TriggerActionOf<SandStormActionInfo> {
  public:
    void Start() override;
};
