#pragma once
// The weather action: switches the rain, then the time-of-day weather, not at
// once but by their blends, and (when no rain falls) the ambient sound. It acts
// in its first frame and is done.

#include "triggers/actions/environment_action_infos.hpp"
#include "triggers/trigger_action.hpp"

class WeatherAction : public TriggerActionOf<WeatherActionInfo> {
  public:
    void Start() override;
};
