#pragma once
// How a weather action reaches the weather that is shown: the simulation only
// decides when the weather changes (a trigger, fired on the host's word and run
// on every peer); the sky, the rain, the darkness and the ambient sound are each
// peer's own picture. A run with nothing shown plays the same game.

#include "feedback/feedback_sink.hpp"
#include "map/environment_types.hpp"
#include "map/level_kinds.hpp"

class WeatherFeedback : public FeedbackSink<WeatherFeedback> {
  public:
    virtual void SwitchRain(RainType, bool /*instant*/) {}
    virtual void SwitchWeather(WeatherType, bool /*instant*/) {}
    // The weather this peer shows now (to switch back to it later); no change
    // while nothing is shown.
    virtual WeatherType CurrentWeather() { return WeatherType::NoChange; }
    virtual void SwitchAmbience(AmbienceType) {}
    // A level event's bloom: its intensity and threshold factors.
    virtual void SetBloom(float /*intensity*/, float /*threshold*/) {}
};
