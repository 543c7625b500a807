/*
 * Awake installs a sink that forwards the simulation's calls to static entry points, and OnDestroy
 * withdraws it. The sink is a member of this object and is installed by address, so it must be
 * withdrawn before the object goes.
 */
#include "presentation/weather/weather_view_feedback.hpp"

#include "effects/sound/sound.hpp"
#include "presentation/color_shift.hpp"
#include "presentation/weather/weather_controller.hpp"

void WeatherViewFeedback::Awake() {
    WeatherFeedback::Install(&sink_);
}

void WeatherViewFeedback::OnDestroy() {
    WeatherFeedback::Uninstall(&sink_);
}

void WeatherViewFeedback::Sink::SwitchRain(RainType type, bool instant) {
    // The type of the first argument selects the overload, here the rain one.
    WeatherController::SwitchWeather(type, instant);
}

void WeatherViewFeedback::Sink::SwitchWeather(WeatherType type, bool instant) {
    WeatherController::SwitchWeather(type, instant);
}

WeatherType WeatherViewFeedback::Sink::CurrentWeather() {
    return WeatherController::GetCurrentWeather();
}

void WeatherViewFeedback::Sink::SwitchAmbience(AmbienceType type) {
    // Without a sound player the change of ambience is dropped.
    if (Sound* sound = Sound::GetInstance()) sound->SwitchAmbienceTo(type);
}

void WeatherViewFeedback::Sink::SetBloom(float intensity, float threshold) {
    ColorShiftController::SetBloomEffectIntensity(intensity, threshold);
}

KAVOX_REGISTER(WeatherViewFeedback) {}
