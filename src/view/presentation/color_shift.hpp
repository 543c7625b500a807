#pragma once
// The look of the level as a whole: the colour grading of the main camera,
// chosen for each pair of level theme and weather and blended to whenever the
// weather switches, and the bloom's targets by weather. The slow-motion colour
// effect runs beside it: while it runs, no hot flash may start.

#include <optional>
#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "engine/render/image.hpp"
#include "map/environment_types.hpp"
#include "map/level_kinds.hpp"

namespace engine {
class ColorGrading;
struct Texture;
}  // namespace engine

class ColorShiftController : public engine::Behaviour {
    KAVOX_COMPONENT(ColorShiftController, engine::Behaviour)

  public:
    engine::Ref<engine::ColorGrading> effectScript;
    WeatherType weatherType = WeatherType::None;
    float transitionDuration = 0.7f;
    float transitionCounter = 0.0f;
    float targetIntensity = 0.0f;
    float oldIntensity = 0.0f;
    bool transitioning = false;
    float targetBloomIntensity = 1.0f;
    float targetBloomThreshold = 0.4f;

    static ColorShiftController* Instance();
    static bool CanFlashHot();
    // The slow-time colour effect starts or ends (set by the time effects).
    static void SetSlowTimeColourRunning(bool running);

    // The name of the lookup for a theme in a weather ("colorMapCityNight"), or
    // none for a weather that chooses no lookup.
    static std::optional<std::string> LookupName(LevelTheme theme, WeatherType weather);
    // The bloom's intensity and threshold targets for a weather.
    static std::pair<float, float> BloomTargets(WeatherType weather);

    void SwitchWeather(WeatherType type, float duration, bool forced);
    void SetIntensity(float m);
    // The lookups the blend runs between (empty without a level).
    const std::string& BaseLookup() const { return baseName_; }
    const std::string& BlendLookup() const { return blendName_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Upload(float m);
    engine::Image base_, blend_, identity_;
    std::string baseName_, blendName_;
    engine::Texture* texture_ = nullptr;
};
