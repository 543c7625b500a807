#pragma once
// The stored records of the weather action (weather, rain and ambient sound) and
// the sandstorm action.

#include <cstdint>

#include "map/environment_types.hpp"
#include "map/level_kinds.hpp"
#include "triggers/trigger_info.hpp"
#include "units/direction_enum.hpp"

class WeatherActionInfo : public TriggerActionInfo {
  public:
    WeatherActionInfo() { type = TriggerActionType::Weather; }

    WeatherType weatherType = WeatherType::None;
    RainType rainType = RainType::None;
    AmbienceType ambienceType = AmbienceType::NoChange;

    TRIGGER_ACTION_RECORD(WeatherActionInfo)
};

class SandStormActionInfo : public TriggerActionInfo {
  public:
    SandStormActionInfo() { type = TriggerActionType::Sandstorm; }

    bool startSandStorm = true;
    bool stopSandStorm = false;
    bool startDeadlySandStorm = false;
    DirectionEnum direction = DirectionEnum::Left;
    float sandStormDelay = 4.0f;  // stored as an eight-byte double
    std::int32_t sandStormForce = 300;

    TRIGGER_ACTION_RECORD(SandStormActionInfo)
};
