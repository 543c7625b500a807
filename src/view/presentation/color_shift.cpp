#include "presentation/color_shift.hpp"

#include <algorithm>

#include "engine/render/color_grading.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/weather/grading_lookups.hpp"

namespace {
engine::EngineLocal<bool> g_running;
engine::EngineLocal<ColorShiftController*> g_instance;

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
    return !g_running.get();
}

void ColorShiftController::SetSlowTimeColourRunning(bool running) {
    g_running.get() = running;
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
    identity_ = base_ = blend_ = grading_lookups::Identity();
}

void ColorShiftController::OnDestroy() {
    if (g_instance.get() == this) g_instance.get() = nullptr;
}

void ColorShiftController::SwitchWeather(WeatherType type, float duration, bool forced) {
    if (type == weatherType && !forced) return;
    oldIntensity = 0.0f;
    transitionCounter = 0.0f;
    transitioning = true;
    weatherType = type;
    transitionDuration = duration;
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
            blendName_.clear();
            targetIntensity = 0.0f;
        }
    }
    const auto [intensity, threshold] = BloomTargets(type);
    targetBloomIntensity = intensity;
    targetBloomThreshold = threshold;
}

void ColorShiftController::Upload(float m) {
    if (!effectScript) return;
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (!renderer) return;
    // The grading shows the blend lookup over the base one by m.
    const engine::Image mixed = grading_lookups::Mix(base_, blend_, std::clamp(m, 0.0f, 1.0f));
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
        effectScript->blend = 1.0f;
    } else if (blendName_.empty()) {
        effectScript->SetEnabled(false);
    }
}

void ColorShiftController::Update() {
    if (!transitioning) return;
    transitionCounter += engine::Time::deltaTime();
    const float t = std::clamp(transitionCounter / transitionDuration, 0.0f, 1.0f);
    SetIntensity((1 - t) * oldIntensity + t * targetIntensity);
    if (t >= 1.0f) transitioning = false;
}

KAVOX_REGISTER(ColorShiftController) {}
