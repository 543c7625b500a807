/*
 * A switch only sets targets; Update then blends lighting and rain towards them over the following
 * frames. The rain's state and the registered objects sit in one per-engine record that the static
 * calls share, while the lighting blend and the choice of rain layers belong to the instance.
 * Awake resets the lists, the first LateUpdate applies the starting weather, and later switches
 * come through the two SwitchWeather overloads. A weather switch also restarts the rain ramp,
 * because it may have changed the layers that carry the rain.
 */
#include "presentation/weather/weather_controller.hpp"

#include <algorithm>

#include "effects/sound/sound.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/color_shift.hpp"
#include "presentation/lighting_camera.hpp"
#include "presentation/weather/parallax_weather_shifter.hpp"
#include "presentation/weather/rain_emitter.hpp"
#include "presentation/weather/sun_controller.hpp"

namespace {

// What the class keeps for every level of a run (per engine: each peer shows
// its own weather).
struct WeatherState {
    WeatherController* instance = nullptr;
    std::vector<engine::Ref<ParallaxWeatherShifter>> parallaxAffected;
    std::vector<engine::Ref<SwitchOnAtNight>> onlyAtNightObjects;
    WeatherType currentWeatherType = WeatherType::None;
    RainType currentRainType = RainType::None;
    float rainEmission = 650.0f;
    float rainTransitionCounter = 0.0f;
    bool rainTransitioning = false;
    // Fractions of full rain: the ramp's end, its start and the blended amount that scales
    // rainEmission.
    float targetRainM = 0.0f, oldRainM = 0.0f, currentRainM = 0.0f;
};
engine::EngineLocal<WeatherState> g_weather;

// Empty without a level, so comparisons with a theme are false and Night falls back to its default
// tint and rate.
std::optional<LevelTheme> Theme() {
    if (MapData* data = Map::GetMapData()) return data->theme;
    return std::nullopt;
}

}  // namespace

void SwitchOnAtNight::Start() {
    WeatherController::RegisterSwitchOnAtNight(this);
    // Starts hidden; SwitchOnNightObjects shows it once a switch to Night has finished blending.
    gameObject().SetActive(false);
}

void SwitchOnAtNight::SwitchOn(WeatherType weatherType) {
    gameObject().SetActive(weatherType == WeatherType::Night);
}

WeatherController* WeatherController::Instance() {
    return g_weather->instance;
}

WeatherType WeatherController::GetCurrentWeather() {
    return g_weather->currentWeatherType;
}

RainType WeatherController::GetCurrentRain() {
    return g_weather->currentRainType;
}

float WeatherController::CurrentRainM() {
    return g_weather->currentRainM;
}

float WeatherController::RainEmission() {
    return g_weather->rainEmission;
}

bool WeatherController::RainTransitioning() {
    return g_weather->rainTransitioning;
}

void WeatherController::RegisterWeatherAffectedParallax(ParallaxWeatherShifter* parallax) {
    g_weather->parallaxAffected.emplace_back(parallax);
}

void WeatherController::RegisterSwitchOnAtNight(SwitchOnAtNight* s) {
    g_weather->onlyAtNightObjects.emplace_back(s);
}

void WeatherController::Awake() {
    WeatherState& s = g_weather.get();
    s.instance = this;
    // Objects must register after this Awake, since earlier registrations are dropped here.
    s.parallaxAffected.clear();
    s.onlyAtNightObjects.clear();
    s.currentWeatherType = WeatherType::None;
    s.currentRainType = RainType::None;
    s.rainTransitionCounter = 0.0f;
    rainEmitters = {rainEmitterWhite, rainEmitterBlue};
}

void WeatherController::OnDestroy() {
    WeatherState& s = g_weather.get();
    // If the next controller's Awake has already run, the shared lists are its own and must
    // survive the old one's end.
    if (s.instance != this) return;
    s.instance = nullptr;
    s.parallaxAffected.clear();
    s.onlyAtNightObjects.clear();
}

void WeatherController::SwitchWeather(WeatherType newWeatherType, bool instant) {
    if (WeatherController* c = Instance()) c->SwitchWeatherNow(newWeatherType, instant);
}

void WeatherController::StopEmitting(
    std::initializer_list<const engine::Ref<RainEmitter>*> emitters) {
    for (const auto* e : emitters)
        if (*e) (*e)->emit = false;
}

void WeatherController::SwitchWeatherNow(WeatherType type, bool instant) {
    WeatherState& s = g_weather.get();
    // An instant switch goes through even when the weather is already set, so it can reapply the
    // current look.
    if (!instant && (type == WeatherType::NoChange || type == s.currentWeatherType)) return;
    transitioning = true;
    transitionCounter = 0.0f;
    s.currentWeatherType = type;
    // Blending starts from the intensity shown now, so a switch in the middle of another blend
    // causes no jump.
    oldLightingIntensity = currentLightingIntensity;
    // This duration goes to the backdrop layers and the colour shift; the lighting blend in Update
    // counts against transitionDuration.
    const float duration = instant ? 0.001f : transitionDuration;
    for (const auto& layer : s.parallaxAffected)
        if (layer) layer->TransitionToWeather(type, duration);
    const std::optional<LevelTheme> theme = Theme();
    switch (type) {
        case WeatherType::Day:
        case WeatherType::Overcast:
        case WeatherType::DampCave:
            SunController::Appear(instant);
            rainEmitters = {rainEmitterWhite, rainEmitterBlue};
            // Update ramps and stops only the layers in rainEmitters, so one that leaves the list
            // has to be silenced here or it would go on emitting at its last rate.
            StopEmitting({&rainEmitterDark});
            targetLightingIntensity = 0.0f;
            break;
        case WeatherType::Night: {
            SunController::GoAway(instant);
            rainEmitters = {rainEmitterWhite, rainEmitterDark};
            StopEmitting({&rainEmitterBlue});
            engine::Color tint{64.0f / 255, 69.0f / 255, 156.0f / 255, 1};
            float emission = 650.0f;
            if (theme) {
                switch (*theme) {
                    case LevelTheme::Hell:
                        tint = nightColorHell;
                        // Keeps the present rate for the moment; the Hell block after the switch
                        // sets the final one.
                        emission = s.rainEmission;
                        break;
                    case LevelTheme::City:
                    case LevelTheme::America:
                        tint = nightColorCity;
                        break;
                    case LevelTheme::Forest:
                        tint = nightColorForest;
                        rainEmitters = {rainEmitterStormFront, rainEmitterStormDark};
                        StopEmitting({&rainEmitterDark, &rainEmitterWhite, &rainEmitterBlue});
                        emission = 400.0f;
                        break;
                    case LevelTheme::Jungle:
                        tint = nightColorJungle;
                        break;
                    case LevelTheme::BurningJungle:
                        tint = nightColorBurningJungle;
                        break;
                    case LevelTheme::Desert:
                        tint = nightColorDesert;
                        break;
                }
            }
            // The tint is set at once, while the intensity that goes with it climbs to 1 during
            // the blend.
            LightingCamera::SetBackgroundColor(tint);
            targetLightingIntensity = 1.0f;
            s.rainEmission = emission;
            break;
        }
        case WeatherType::Burning:
            rainEmitters = {rainEmitterWhite};
            StopEmitting({&rainEmitterDark, &rainEmitterBlue});
            targetLightingIntensity = 0.0f;
            break;
        // These leave the sun, the layers and the lighting target as they were; the steps after
        // the switch still run.
        case WeatherType::Evil:
        case WeatherType::None:
        case WeatherType::NoChange:
            break;
    }
    // Hell rains red whatever the weather.
    if (theme == LevelTheme::Hell) {
        // Has to come after the switch, because it replaces the layers and the rate chosen there.
        rainEmitters = {rainEmitterRed, rainEmitterRedDark};
        StopEmitting({&rainEmitterDark, &rainEmitterBlue, &rainEmitterWhite});
        s.rainEmission = 200.0f;
    }
    // The rain type is unchanged, but newly listed layers have no rate yet. Restarting the ramp
    // makes Update feed them: in steady full rain both ends are 1, so the amount holds while the
    // layers receive their rate.
    TransitionRain(s.currentRainType);
    s.rainTransitionCounter = instant ? 1.99f : 0.0f;
    if (colorShiftController) colorShiftController->SwitchWeather(type, duration, instant);
}

void WeatherController::SwitchWeather(RainType newRainType, bool instant) {
    WeatherState& s = g_weather.get();
    // Unlike a weather switch, a repeated rain type is ignored even when instant, so neither the
    // ramp nor the ambience restarts.
    if (newRainType == RainType::NoChange || newRainType == s.currentRainType) return;
    TransitionRain(newRainType);
    s.currentRainType = newRainType;
    // Instant rain begins halfway through the two-second ramp: from dry to Raining, the next frame
    // already shows a little over half the full amount.
    s.rainTransitionCounter = instant ? 1.0f : 0.0f;
    Sound* sound = Sound::GetInstance();
    // Without a sound player the visible rain still ramps, as its state is set above.
    if (!sound) return;
    switch (newRainType) {
        case RainType::None:
        case RainType::Clear:
            sound->StopRainAmbience();
            break;
        case RainType::Raining:
            sound->SetAmbientToHeavyRain();
            break;
        case RainType::Drizzle:
            sound->SetAmbientToLightRain();
            break;
        case RainType::NoChange:
            break;
    }
}

void WeatherController::TransitionRain(RainType newRainType) {
    WeatherState& s = g_weather.get();
    // Starts from the amount shown now, so a change in mid-ramp does not jump. The counter is left
    // alone, and both callers set it right after this call.
    s.oldRainM = s.currentRainM;
    switch (newRainType) {
        case RainType::Raining:
            s.targetRainM = 1.0f;
            break;
        case RainType::Drizzle:
            // With an emission of 650 this comes to 97.5 drops a second.
            s.targetRainM = 0.15f;
            break;
        case RainType::None:
        case RainType::Clear:
            s.targetRainM = 0.0f;
            break;
        case RainType::NoChange:
            break;
    }
    s.rainTransitioning = true;
}

void WeatherController::Update() {
    WeatherState& s = g_weather.get();
    const float dt = engine::Time::deltaTime();
    if (transitioning) {
        transitionCounter += dt;
        // After 0.4 s of the 0.8 s t is 0.5, so a switch from 0 to 1 shows intensity 0.5.
        const float t = std::clamp(transitionCounter / transitionDuration, 0.0f, 1.0f);
        if (t >= 1.0f) {
            transitioning = false;
            // Night objects change when the blend ends. A further switch in mid-blend resets the
            // counter, so they follow the last weather asked for.
            SwitchOnNightObjects();
        }
        currentLightingIntensity = (1 - t) * oldLightingIntensity + t * targetLightingIntensity;
        if (lightingCamera) lightingCamera->SetIntensity(currentLightingIntensity);
    }
    if (s.rainTransitioning) {
        // Burning runs the ramp four times as fast, so a full one takes half a second instead of
        // two.
        s.rainTransitionCounter +=
            dt * (s.currentWeatherType == WeatherType::Burning ? 4.0f : 1.0f);
        const float t = std::clamp(s.rainTransitionCounter * 0.5f, 0.0f, 1.0f);
        s.currentRainM = (1 - t) * s.oldRainM + t * s.targetRainM;
        if (t < 1.0f) {
            for (const auto& e : rainEmitters) {
                if (!e) continue;
                // Equal bounds leave the emitter's random range no spread, so the rate follows the
                // ramp exactly.
                e->minEmission = e->maxEmission = s.rainEmission * s.currentRainM;
                if (s.currentRainM > 0.0f) e->emit = true;
            }
        } else {
            s.rainTransitioning = false;
            // Dry weather stops the layers only when the ramp has run out, so the rain thins
            // before it ends.
            if (s.currentRainType == RainType::None || s.currentRainType == RainType::Clear)
                for (const auto& e : rainEmitters)
                    if (e) e->emit = false;
        }
    }
}

void WeatherController::LateUpdate() {
    if (!firstFrame) return;
    firstFrame = false;
    // Runs once per controller. The starting switch reaches only the backdrop layers registered by
    // now.
    CheckInitialWeather();
}

// Must agree with CheckInitialWeather, which goes to Night in the same cases: a City level without
// a weather of its own is night, while a Hell level without one starts by Day.
bool WeatherController::StartsAtNight(const MapData& data) {
    const bool city = data.theme == LevelTheme::City || data.theme == LevelTheme::America;
    switch (data.weatherType) {
        case WeatherType::None:
        case WeatherType::NoChange:
            return city;
        case WeatherType::Night:
            return true;
        default:
            return false;
    }
}

void WeatherController::CheckInitialWeather() {
    MapData* data = Map::GetMapData();
    if (!data) {
        // No level: the mission screen's weather and its rain, slanted.
        const WeatherType weather = screenWeather ? screenWeather() : WeatherType::None;
        if (weather != WeatherType::None) SwitchWeather(weather, true);
        const RainType rain = screenRain ? screenRain() : RainType::None;
        // Without rain the layers also keep their own velocity and push.
        if (rain == RainType::None) return;
        SwitchWeather(rain, true);
        // These three suffice: with no level the theme is empty, so SwitchWeatherNow picks neither
        // the storm layers nor the red ones.
        for (const auto* e : {&rainEmitterWhite, &rainEmitterBlue, &rainEmitterDark})
            if (*e) (*e)->Slant(screenRainForce, screenRainVelocity);
        return;
    }
    using W = WeatherType;
    const LevelTheme theme = data->theme;
    const bool city = theme == LevelTheme::City || theme == LevelTheme::America;
    switch (data->weatherType) {
        case W::None:
        case W::NoChange:
            if (theme == LevelTheme::Hell || theme == LevelTheme::Forest ||
                theme == LevelTheme::Desert) {
                SwitchWeather(W::Day, true);
            } else if (city) {
                SwitchWeather(W::Night, true);
                // Rain comes after the weather, which chooses layers and rate but also moves the
                // ramp counter to 1.99; this call sets it back to 1 so the rain can build up.
                SwitchWeather(RainType::Raining, true);
            } else if (theme == LevelTheme::BurningJungle) {
                SwitchWeather(W::Burning, true);
            }
            break;
        case W::Day:
            // In other themes a level set to Day makes no switch here, so GetCurrentWeather still
            // answers None.
            if (theme == LevelTheme::Forest || theme == LevelTheme::Hell)
                SwitchWeather(W::Day, true);
            break;
        case W::Night:
            SwitchWeather(W::Night, true);
            if (city) SwitchWeather(RainType::Raining, true);
            break;
        case W::Burning:
        case W::Overcast:
        case W::DampCave:
            SwitchWeather(data->weatherType, true);
            break;
        case W::Evil:
            break;
    }
}

void WeatherController::SwitchOnNightObjects() {
    const WeatherType now = g_weather->currentWeatherType;
    for (const auto& o : g_weather->onlyAtNightObjects)
        if (o) o->SwitchOn(now);
}

KAVOX_REGISTER(SwitchOnAtNight) {}
KAVOX_REGISTER(WeatherController) {}
