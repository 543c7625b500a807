/*
 * Drives the level's colour grading, bloom and slow-time tint from frame to frame. SwitchWeather
 * only picks lookups and targets; Update then eases the bloom, runs the tint's clock and moves the
 * grading along through SetIntensity, which uploads a freshly mixed lookup. The tint's clock and
 * the current controller are kept per engine, so the static calls work from anywhere, but the
 * clock runs down only while a controller updates. Awake has to fill the lookups before the first
 * switch, since each switch starts from the last blend. A separate small behaviour fades a list of
 * gradings out together.
 */
#include "presentation/color_shift.hpp"

#include <algorithm>

#include "effects/explosions/full_screen_flash.hpp"
#include "engine/render/color_grading.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/image/level_look_effects.hpp"
#include "presentation/weather/grading_lookups.hpp"

namespace {
// The slow-time tint's clock outlives the scene, as the tint may be asked for
// between levels.
struct SlowTime {
    float counter = 0.0f;  // seconds since the tint began
    float time = 0.0f;     // seconds of it left
};
engine::EngineLocal<SlowTime> g_slowTime;
engine::EngineLocal<ColorShiftController*> g_instance;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// America shares the city's lookups, and a theme without a case gets the jungle's.
const char* ThemeGroup(LevelTheme t) {
    switch (t) {
        case LevelTheme::Jungle:
            return "Jungle";
        case LevelTheme::BurningJungle:
            return "BurningJungle";
        case LevelTheme::City:
        case LevelTheme::America:
            return "City";
        case LevelTheme::Forest:
            return "Forest";
        case LevelTheme::Hell:
            return "Hell";
        case LevelTheme::Desert:
            return "Desert";
    }
    return "Jungle";
}
}  // namespace

bool ColorShiftController::CanFlashHot() {
    return g_slowTime.get().time <= 0.0f;
}

// Works without a controller too: the clock is set all the same, and a controller that updates
// later counts it down and ends the tint.
void ColorShiftController::SlowTimeEffect(float time) {
    ColorShiftController* c = Instance();
    if (c)
        if (FullScreenFlashEffect* flash = c->Flash()) flash->SetEnabled(false);
    // A new request replaces the time left rather than adding to it, and the zeroed counter makes
    // the tint fade in again.
    g_slowTime.get() = {0.0f, time};
    if (c && c->specialEffectScript) {
        c->specialEffectScript->lookupTexture = c->TimeSlowColorMap();
        c->specialEffectScript->SetEnabled(true);
    }
}

void ColorShiftController::SetBloomEffectIntensity(float value, float threshold) {
    ColorShiftController* c = Instance();
    if (!c) return;
    // Start sets the intensity target to 0 in a level without bloom, and no factor could raise
    // that, so the weather's own targets are fetched again. At night with a value of 1.5 the bloom
    // then climbs from 0 to 2 * 1.5 = 3 in three seconds.
    if (c->bloomEffect && !c->bloomEffect->enabled()) {
        c->bloomEffect->SetEnabled(true);
        c->bloomEffect->intensity = 0.0f;
        const auto [intensity, limit] = BloomTargets(c->weatherType);
        c->targetBloomIntensity = intensity;
        c->targetBloomThreshold = limit;
    }
    c->bloomEffectM = value;
    c->bloomThresholdM = threshold;
}

ColorShiftController* ColorShiftController::Instance() {
    return g_instance.get();
}

std::optional<std::string> ColorShiftController::LookupName(LevelTheme theme, WeatherType weather) {
    const char* w = nullptr;
    switch (weather) {
        case WeatherType::Day:
            w = "Day";
            break;
        case WeatherType::Night:
            w = "Night";
            break;
        case WeatherType::Burning:
            w = "Burning";
            break;
        case WeatherType::Overcast:
            w = "Overcast";
            break;
        case WeatherType::DampCave:
            w = "DampCave";
            break;
        case WeatherType::Evil:
        case WeatherType::None:
        case WeatherType::NoChange:
            return std::nullopt;
    }
    return std::string("colorMap") + ThemeGroup(theme) + w;
}

std::pair<float, float> ColorShiftController::BloomTargets(WeatherType weather) {
    switch (weather) {
        case WeatherType::Night:
            return {2.0f, 0.2f};
        case WeatherType::Overcast:
            return {1.0f, 0.32f};
        case WeatherType::DampCave:
            return {1.0f, 0.38f};
        default:
            return {1.0f, 0.4f};
    }
}

void ColorShiftController::Awake() {
    g_instance.get() = this;
    // With all three the same, the first SwitchWeather blends from the ungraded picture, as it
    // takes its starting look from blend_.
    identity_ = base_ = blend_ = grading_lookups::Identity();
}

void ColorShiftController::Start() {
    // The level's own bloom and vignetting.
    const MapData* data = Map::GetMapData();
    if (!data) return;
    if (bloomEffect) {
        if (data->bloomEffect) {
            bloomEffect->SetEnabled(true);
            // Set at once rather than eased: with the default target of 1 this is already the
            // value EaseBloom aims for.
            bloomEffect->intensity = data->bloomEffectM;
        } else {
            bloomEffect->SetEnabled(false);
            targetBloomIntensity = 0.0f;
            targetBloomThreshold = 0.4f;
        }
    }
    if (vignettingEffect) vignettingEffect->SetEnabled(data->vignettingEffect);
    bloomEffectM = data->bloomEffectM;
    bloomThresholdM = data->bloomThresholdM;
}

// Can still be null when neither the field nor the scene offers a flash, so callers test the
// result.
FullScreenFlashEffect* ColorShiftController::Flash() {
    return flashEffectScript ? flashEffectScript.get() : FullScreenFlashEffect::instance();
}

// Made on first use and kept. Without a renderer the result is null, and the next call tries
// again.
engine::Texture* ColorShiftController::TimeSlowColorMap() {
    if (!timeSlowTexture_)
        if (auto* renderer = gameObject().engine().FindService<engine::Renderer>())
            timeSlowTexture_ = &renderer->CreateTexture(
                grading_lookups::TimeSlow(), "Slow time grading", engine::FilterMode::Bilinear);
    return timeSlowTexture_;
}

void ColorShiftController::OnDestroy() {
    // A newer controller may have taken the slot in its Awake before this one goes, and must not
    // be cleared from it.
    if (g_instance.get() == this) g_instance.get() = nullptr;
}

void ColorShiftController::SwitchWeather(WeatherType type, float duration, bool forced) {
    if (type == weatherType && !forced) return;
    // The blend begins at 0, which shows base_ alone, the look being left.
    oldIntensity = 0.0f;
    transitionCounter = 0.0f;
    transitioning = true;
    weatherType = type;
    transitionDuration = duration;
    // Evil, None and NoChange have no lookup, so base_ and blend_ stay as they are, while the
    // bloom still gets its default targets below.
    if (const std::optional<std::string> name =
            LookupName(Map::GetMapData() ? Map::GetMapData()->theme : LevelTheme::Jungle, type)) {
        if (MapData* data = Map::GetMapData()) {
            // The blend runs from the previous weather's look to the new one.
            base_ = blend_;
            baseName_ = blendName_;
            blend_ = grading_lookups::ForWeather(data->theme, type);
            blendName_ = *name;
            targetIntensity = 1.0f;
        } else {
            // The empty name lets SetIntensity switch the grading off once it is called with 0.
            blendName_.clear();
            targetIntensity = 0.0f;
        }
    }
    const auto [intensity, threshold] = BloomTargets(type);
    targetBloomIntensity = intensity;
    targetBloomThreshold = threshold;
    if (const MapData* data = Map::GetMapData(); data && vignettingEffect)
        vignettingEffect->SetEnabled(data->vignettingEffect);
}

void ColorShiftController::Upload(float m) {
    if (!effectScript) return;
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (!renderer) return;
    // The grading shows the blend lookup over the base one by m.
    const engine::Image mixed = grading_lookups::Mix(base_, blend_, std::clamp(m, 0.0f, 1.0f));
    // One texture serves every step of every blend; only its pixels are replaced after the first
    // upload.
    if (!texture_)
        texture_ = &renderer->CreateTexture(mixed, "Weather grading", engine::FilterMode::Bilinear);
    else
        renderer->UpdateTexture(*texture_, mixed);
    effectScript->lookupTexture = texture_;
}

void ColorShiftController::SetIntensity(float m) {
    if (!effectScript) return;
    // A blend from the day's look to the day's look leaves the picture as drawn.
    if (m > 0.0f && base_.rgba == identity_.rgba && blend_.rgba == identity_.rgba) {
        effectScript->SetEnabled(false);
        return;
    }
    if (m > 0.0f) {
        effectScript->SetEnabled(true);
        Upload(m);
        // The uploaded lookup already holds the mix by m, so it is shown in full; blending by m
        // here as well would weaken it twice.
        effectScript->blend = 1.0f;
    } else if (blendName_.empty()) {
        effectScript->SetEnabled(false);
    }
}

// Intensity moves by 1 a second and threshold by 0.2. Going from day to night with factors of 1,
// intensity rises from 1 to 2 and threshold falls from 0.4 to 0.2, both within one second.
void ColorShiftController::EaseBloom(float dt) {
    if (!bloomEffect || !bloomEffect->enabled()) return;
    // Rising, each stops at its target (and never below 0); falling, at its
    // target (and never above 100). A level's factors may be anything, so the
    // bounds are taken in turn rather than as a range.
    const float target = targetBloomIntensity * bloomEffectM;
    float& intensity = bloomEffect->intensity;
    if (intensity < target) {
        intensity = std::min(std::max(intensity + dt, 0.0f), target);
    } else if (intensity > target) {
        intensity = std::max(std::min(intensity - dt, 100.0f), target);
        // Only a factor of 0 or less turns the effect off. SetBloomEffectIntensity then finds it
        // disabled and starts it from nothing.
        if (bloomEffectM <= 0.0f && intensity <= 0.0f) bloomEffect->SetEnabled(false);
    }
    const float limit = targetBloomThreshold * bloomThresholdM;
    float& threshold = bloomEffect->threshold;
    if (threshold < limit)
        threshold = std::min(std::max(threshold + 0.2f * dt, 0.0f), limit);
    else if (threshold > limit)
        threshold = std::max(std::min(threshold - 0.2f * dt, 100.0f), limit);
}

void ColorShiftController::RunSlowTime(float dt) {
    SlowTime& st = g_slowTime.get();
    if (st.time <= 0.0f) return;
    st.time -= dt;
    st.counter += dt;
    // The flashes that SlowTimeEffect switched off come back in the same frame the tint ends.
    if (st.time <= 0.0f) {
        if (FullScreenFlashEffect* flash = Flash()) flash->SetEnabled(true);
        if (specialEffectScript) specialEffectScript->SetEnabled(false);
        FullScreenFlashEffect::Clear();
    } else if (specialEffectScript) {
        // In over its first eighth of a second, out over its last quarter.
        specialEffectScript->blend = Clamp01(st.counter * 8.0f) - (1.0f - Clamp01(st.time * 4.0f));
    }
}

void ColorShiftController::Update() {
    const float dt = engine::Time::deltaTime();
    EaseBloom(dt);
    RunSlowTime(dt);
    // Bloom and tint run in every frame; just the grading waits for a weather switch.
    if (!transitioning) return;
    transitionCounter += dt;
    const float t = std::clamp(transitionCounter / transitionDuration, 0.0f, 1.0f);
    SetIntensity((1 - t) * oldIntensity + t * targetIntensity);
    // Cleared after SetIntensity has had the final value, so the blend ends exactly on its target.
    if (t >= 1.0f) transitioning = false;
}

void ColorBlender::Update() {
    const float dt = engine::Time::deltaTime();
    // The fade waits out its delay.
    if (delay > 0.0f) {
        // The frame that uses up the delay does not fade yet, and what it overshoots is not
        // carried over.
        delay -= dt;
        return;
    }
    // The timer itself is not clamped, only the blend taken from it: started at 2 with a rate of
    // 1, the gradings stay full for one second and fade over the next.
    fadeTimer -= dt * fadeRate;
    for (const engine::Ref<engine::ColorGrading>& effect : colorEffects)
        if (effect) effect->blend = Clamp01(fadeTimer);
}

KAVOX_REGISTER(ColorShiftController) {}
KAVOX_REGISTER(ColorBlender) {}
