/*
 * Lists the stored fields of the weather and sandstorm records, the base trigger fields first in
 * both.
 */
#include "triggers/actions/environment_action_infos.hpp"

#include "map/record_fields.hpp"
#include "triggers/actions/action_fields.hpp"

template <class Self, class F>
void WeatherActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("weatherType", a.weatherType);
    f.Field("rainType", a.rainType);
    f.Field("ambienceType", a.ambienceType);
}

TRIGGER_ACTION_RECORD_IO(WeatherActionInfo)

template <class Self, class F>
void SandStormActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("startSandStorm", a.startSandStorm);
    f.Field("stopSandStorm", a.stopSandStorm);
    f.Field("direction", a.direction);
    f.Field("sandStormDelay", a.sandStormDelay, level::AsDouble{});
    f.Field("sandStormForce", a.sandStormForce);
    // Visited last, though the class declares it before direction: these calls set the order, so
    // moving a member in the class does not change it.
    f.Field("startDeadlySandStorm", a.startDeadlySandStorm);
}

TRIGGER_ACTION_RECORD_IO(SandStormActionInfo)
