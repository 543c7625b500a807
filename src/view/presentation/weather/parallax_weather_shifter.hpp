#pragma once
// A backdrop layer whose look follows the weather: it blends its sprite's
// colour to the look for the new weather over the time the weather controller
// gives (0.8 s, or at once for an instant switch). A look left unset means the
// layer keeps its look for that weather (overcast and damp cave fall back to
// the normal look).

#include <optional>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "map/environment_types.hpp"

namespace engine {
class SpriteSM;
}

class ParallaxWeatherShifter : public engine::Behaviour {
    KAVOX_COMPONENT(ParallaxWeatherShifter, engine::Behaviour)

  public:
    std::optional<engine::Color> normalMaterial, nightMaterial, burningMaterial, overcastMaterial,
        dampCaveMaterial;
    bool transitioning = false;
    float transitionCounter = 0.0f;
    WeatherType currentWeatherType = WeatherType::None;
    WeatherType transitionToType = WeatherType::None;
    engine::Color transitionToMaterial;
    bool transitionImmediatelyAtStart = false;
    float transitionDuration = 1.3f;

    // The look for a weather, or none when the layer keeps its look.
    std::optional<engine::Color> LookFor(WeatherType type) const;
    void TransitionToWeather(WeatherType type, float duration);
    void FinishTransition();
    // The blend so far (0 .. 1) of the running blend.
    float BlendAmount() const { return blendAmount_; }

    void Start() override;
    void Update() override;

  private:
    engine::SpriteSM* Sprite();
    engine::Color from_;
    float blendAmount_ = 0.0f;
};
