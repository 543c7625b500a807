/*
 * Blends a sprite's colour from what it shows to the look of a new weather. Start registers the
 * layer with the weather controller and may begin a first blend; TransitionToWeather sets up a
 * blend and wakes Update, which moves the colour until FinishTransition settles it and puts Update
 * back to rest. The waking and resting must stay paired with the transitioning flag, or a blend
 * would stand still.
 */
#include "presentation/weather/parallax_weather_shifter.hpp"

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "presentation/weather/weather_controller.hpp"

engine::SpriteSM* ParallaxWeatherShifter::Sprite() {
    return GetComponent<engine::SpriteSM>();
}

std::optional<engine::Color> ParallaxWeatherShifter::LookFor(WeatherType type) const {
    switch (type) {
        case WeatherType::Day:
            return normalMaterial;
        case WeatherType::Night:
            return nightMaterial;
        case WeatherType::Burning:
            return burningMaterial;
        case WeatherType::Overcast:
            // When the normal look is unset too, the result is empty and the layer keeps its
            // colour.
            return overcastMaterial ? overcastMaterial : normalMaterial;
        case WeatherType::DampCave:
            return dampCaveMaterial ? dampCaveMaterial : normalMaterial;
        case WeatherType::Evil:
        case WeatherType::None:
        case WeatherType::NoChange:
            break;
    }
    return std::nullopt;
}

void ParallaxWeatherShifter::Start() {
    WeatherController::RegisterWeatherAffectedParallax(this);
    // The layer's frame has something to do only while it blends.
    if (!transitioning) RestCallbacks(engine::callback::kUpdate);
    // A layer made to take on the weather already there at its start does so
    // over 0.1 s; one placed while the level is being edited over 0.3 s.
    if (!transitionImmediatelyAtStart && !Map::State().isEditing) return;
    const WeatherType now = WeatherController::GetCurrentWeather();
    if (now != WeatherType::Day)
        TransitionToWeather(now, transitionImmediatelyAtStart ? 0.1f : 0.3f);
}

void ParallaxWeatherShifter::TransitionToWeather(WeatherType type, float duration) {
    if (type == currentWeatherType) return;
    transitionDuration = duration;
    // Settles a running blend at its target first, so the new one starts from a finished look and
    // not from a mix.
    if (transitioning) FinishTransition();
    const std::optional<engine::Color> look = LookFor(type);
    // The weather type stays as it was here, so a later request for the same weather is looked up
    // again.
    if (!look) return;
    transitionToMaterial = *look;
    transitionToType = type;
    transitionCounter = 0.0f;
    transitioning = true;
    WakeCallbacks(engine::callback::kUpdate);
    blendAmount_ = 0.0f;
    engine::SpriteSM* s = Sprite();
    // Starts from the colour on the sprite now, whatever set it, so the blend begins without a
    // jump.
    from_ = s ? s->color() : *look;
}

void ParallaxWeatherShifter::Update() {
    if (!transitioning) return;
    transitionCounter += engine::Time::deltaTime();
    // With a duration of 0.8 s, 0.2 s gives 0.25, a quarter of the way to the new look.
    const float ratio = transitionCounter / transitionDuration;
    if (ratio >= 1.0f) {
        FinishTransition();
        return;
    }
    blendAmount_ = ratio;
    if (engine::SpriteSM* s = Sprite())
        s->SetColor(engine::Color::Lerp(from_, transitionToMaterial, ratio));
}

void ParallaxWeatherShifter::FinishTransition() {
    transitioning = false;
    RestCallbacks(engine::callback::kUpdate);
    blendAmount_ = 1.0f;
    if (engine::SpriteSM* s = Sprite()) s->SetColor(transitionToMaterial);
    // The type changes only once the blend is over; until then it names the weather before it.
    currentWeatherType = transitionToType;
}

KAVOX_REGISTER(ParallaxWeatherShifter) {}
