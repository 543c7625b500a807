#pragma once
// Carries the weather actions of the simulation to this engine's weather
// controller and sound player while the level's weather object lives.

#include "engine/engine.hpp"
#include "feedback/weather_feedback.hpp"

class WeatherViewFeedback : public engine::Behaviour {
    KAVOX_COMPONENT(WeatherViewFeedback, engine::Behaviour)

  public:
    void Awake() override;
    void OnDestroy() override;

    class Sink : public WeatherFeedback {
      public:
        void SwitchRain(RainType type, bool instant) override;
        void SwitchWeather(WeatherType type, bool instant) override;
        WeatherType CurrentWeather() override;
        void SwitchAmbience(AmbienceType type) override;
        void SetBloom(float intensity, float threshold) override;
    };

  private:
    Sink sink_;
};
