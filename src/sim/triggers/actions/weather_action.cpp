/*
 * Passes the action's rain, weather and ambience settings to the shared WeatherFeedback in one
 * call; Done is set first, so the action does not wait for the blends.
 */
#include "triggers/actions/weather_action.hpp"

#include "feedback/weather_feedback.hpp"

void WeatherAction::Start() {
    state = TriggerActionState::Done;
    WeatherFeedback& weather = WeatherFeedback::Get();
    weather.SwitchRain(info->rainType, false);
    weather.SwitchWeather(info->weatherType, false);
    // With rain falling, the rain's own sound is the ambience.
    if (info->rainType != RainType::Drizzle && info->rainType != RainType::Raining &&
        info->ambienceType != AmbienceType::NoChange)
        weather.SwitchAmbience(info->ambienceType);
}
