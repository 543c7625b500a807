#pragma once
// The look of the level as a whole: the colour grading of the main camera,
// chosen for each pair of level theme and weather and blended to whenever the
// weather switches; the bloom, eased toward its targets by weather times the
// level's factors; the vignetting the level switches on; and the slow-time
// tint, a second grading that fades in over an eighth of a second and out over
// its last quarter while the heroes slow time. While that tint runs, the
// full-screen flashes are off and no hot flash may start.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/image.hpp"
#include "map/environment_types.hpp"
#include "map/level_kinds.hpp"

namespace engine {
class ColorGrading;
struct Texture;
}  // namespace engine
class BloomEffect;
class VignettingEffect;
class FullScreenFlashEffect;

class ColorShiftController : public engine::Behaviour {
    KAVOX_COMPONENT(ColorShiftController, engine::Behaviour)

  public:
    engine::Ref<engine::ColorGrading> effectScript;
    // The second grading, of the slow-time tint alone.
    engine::Ref<engine::ColorGrading> specialEffectScript;
    // The full-screen flashes (the scene's own when unset).
    engine::Ref<FullScreenFlashEffect> flashEffectScript;
    engine::Ref<VignettingEffect> vignettingEffect;  // may be absent
    engine::Ref<BloomEffect> bloomEffect;
    WeatherType weatherType = WeatherType::None;
    float transitionDuration = 0.7f;
    float transitionCounter = 0.0f;
    float targetIntensity = 0.0f;
    float oldIntensity = 0.0f;
    bool transitioning = false;
    float targetBloomIntensity = 1.0f;
    float targetBloomThreshold = 0.4f;
    float bloomEffectM = 1.0f;
    float bloomThresholdM = 1.0f;

    static ColorShiftController* Instance();
    // True while no slow-time tint runs.
    static bool CanFlashHot();
    // The slow-time tint for `time` seconds (the heroes' time-slowing specials
    // and steroids).
    static void SlowTimeEffect(float time);
    // A level event's bloom: the factors the targets are multiplied by; a bloom
    // that was off comes on from nothing.
    static void SetBloomEffectIntensity(float value, float threshold);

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
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Upload(float m);
    void EaseBloom(float dt);
    void RunSlowTime(float dt);
    engine::Texture* TimeSlowColorMap();
    FullScreenFlashEffect* Flash();
    engine::Image base_, blend_, identity_;
    std::string baseName_, blendName_;
    engine::Texture* texture_ = nullptr;
    engine::Texture* timeSlowTexture_ = nullptr;
};

// A plain fade of gradings: after `delay`, every effect's blend falls from
// `fadeTimer` at `fadeRate` a second (from full to none over a second with the
// defaults).
class ColorBlender : public engine::Behaviour {
    KAVOX_COMPONENT(ColorBlender, engine::Behaviour)

  public:
    std::vector<engine::Ref<engine::ColorGrading>> colorEffects;
    float fadeTimer = 1.0f;
    float fadeRate = 1.0f;
    float delay = 0.0f;

    void Update() override;
};
