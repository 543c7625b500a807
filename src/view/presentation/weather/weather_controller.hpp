#pragma once
// The level's weather and rain. A weather switch is carried to everything in
// the picture that depends on it: the backdrop layers that change their look,
// the sun, the rain layers, the darkness and night tint of the lighting, the
// colour grading, the objects shown only at night and the rain's sound. The
// starting weather comes from the level record; during play a trigger (the
// host's word, run on every peer) switches it. What is shown is each peer's
// own: the state is kept per engine.

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "map/environment_types.hpp"
#include "map/level_kinds.hpp"

class RainEmitter;
class MapData;
class ParallaxWeatherShifter;
class ColorShiftController;
class LightingCamera;

// Marks an object shown only while the weather is Night.
class SwitchOnAtNight : public engine::Behaviour {
    KAVOX_COMPONENT(SwitchOnAtNight, engine::Behaviour)

  public:
    void Start() override;
    void SwitchOn(WeatherType weatherType);
};

class WeatherController : public engine::Behaviour {
    KAVOX_COMPONENT(WeatherController, engine::Behaviour)

  public:
    static constexpr float transitionDuration = 0.8f;
    static constexpr float rainTransitionDuration = 2.0f;

    float transitionCounter = 0.0f;
    bool transitioning = false;
    float oldLightingIntensity = 0.0f, currentLightingIntensity = 0.0f,
          targetLightingIntensity = 0.0f;
    engine::Ref<RainEmitter> rainEmitterWhite, rainEmitterDark, rainEmitterBlue, rainEmitterRed,
        rainEmitterRedDark, rainEmitterStormFront, rainEmitterStormDark;
    std::vector<engine::Ref<RainEmitter>> rainEmitters;
    bool firstFrame = true;
    engine::Color nightColorJungle = engine::Color{64.0f / 255, 69.0f / 255, 156.0f / 255, 1};
    engine::Color nightColorBurningJungle =
        engine::Color{64.0f / 255, 69.0f / 255, 156.0f / 255, 1};
    engine::Color nightColorCity = engine::Color{143.0f / 255, 182.0f / 255, 212.0f / 255, 1};
    engine::Color nightColorForest = engine::Color::white();
    engine::Color nightColorHell = engine::Color{212.0f / 255, 172.0f / 255, 153.0f / 255, 1};
    engine::Color nightColorDesert = engine::Color{64.0f / 255, 69.0f / 255, 156.0f / 255, 1};
    engine::Ref<ColorShiftController> colorShiftController;
    engine::Ref<LightingCamera> lightingCamera;
    // Where there is no level (the mission screen), the starting weather and
    // rain are asked of the screen that shows them in the first late phase.
    WeatherType (*screenWeather)() = nullptr;
    RainType (*screenRain)() = nullptr;
    // The slant of the screen's rain: the drops' push and starting velocity.
    static constexpr engine::Vector3 screenRainForce{-150, -600, 0};
    static constexpr engine::Vector3 screenRainVelocity{-50, -220, 0};

    static WeatherController* Instance();
    static void SwitchWeather(WeatherType newWeatherType, bool instant);
    static void SwitchWeather(RainType newRainType, bool instant);
    static WeatherType GetCurrentWeather();
    // Whether a level starts at night (its own weather, or its theme's).
    static bool StartsAtNight(const MapData& data);
    static RainType GetCurrentRain();
    static void RegisterWeatherAffectedParallax(ParallaxWeatherShifter* parallax);
    static void RegisterSwitchOnAtNight(SwitchOnAtNight* s);

    // The rain now (0 dry .. 1 full), its emission at full rain and the ramp.
    static float CurrentRainM();
    static float RainEmission();
    static bool RainTransitioning();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  protected:
    static void TransitionRain(RainType newRainType);
    void CheckInitialWeather();
    void SwitchOnNightObjects();

  private:
    void SwitchWeatherNow(WeatherType type, bool instant);
    void StopEmitting(std::initializer_list<const engine::Ref<RainEmitter>*> emitters);
};
