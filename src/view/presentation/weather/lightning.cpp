/*
 * Runs two separate kinds of lightning, each timed by a counter that strikes once it passes 2
 * seconds; the next gap is set by how far the counter is put back. The sky controller changes the
 * backdrop's colour and the camera's contrast, and undoes both itself. The flash controller works
 * through a list and a count shared per engine: objects add themselves in Start, and
 * FlashLightning calls Flash on each, after which they time their own return to normal.
 */
#include "presentation/weather/lightning.hpp"

#include "core/random/effects_random.hpp"
#include "effects/content/sound_content.hpp"
#include "effects/explosions/full_screen_flash.hpp"
#include "effects/sound/sound.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "presentation/image/level_look_effects.hpp"
#include "presentation/weather/weather_controller.hpp"

namespace {
struct Flashes {
    std::vector<engine::Ref<LightningObject>> objects;
    int flashes = 0;
};
engine::EngineLocal<Flashes> g_flashes;
}  // namespace

void LightningController::Start() {
    if (SortOfFollow* follow = SortOfFollow::GetInstance()) {
        engine::GameObject& camera = follow->gameObject();
        contrastEnhance = camera.GetComponent<ContrastEnhance>();
        if (!contrastEnhance) contrastEnhance = &camera.AddComponent<ContrastEnhance>();
        // Off until the first strike, also when the camera already had the component switched on.
        contrastEnhance->SetEnabled(false);
    }
    if (skyMaterial && !nightOnly) skyMaterial->SetColor(skyTexture);
}

void LightningController::Update() {
    const float dt = engine::Time::deltaTime();
    if (lightningOn) {
        lightningTime += dt;
        if (lightningTime >= 0.04f) {
            lightningOn = false;
            if (skyMaterial) skyMaterial->SetColor(nightOnly ? before_ : skyTexture);
            if (contrastEnhance) contrastEnhance->SetEnabled(false);
        }
        // The counter stands still during a flash, so the gap to the next strike runs from the
        // flash's end.
        return;
    }
    // Tested after the flash handling above, so a flash begun at night still ends when the weather
    // changes in the middle of it.
    if (nightOnly && WeatherController::GetCurrentWeather() != WeatherType::Night) return;
    lightningCounter += dt;
    if (lightningCounter <= 2.0f) return;
    const float a = EffectsRandom::value(), b = EffectsRandom::value();
    lightningOn = true;
    lightningTime = 0.0f;
    ++strikes_;
    if (skyMaterial) {
        before_ = skyMaterial->color();
        skyMaterial->SetColor(brightSkyTexture);
    }
    if (contrastEnhance) contrastEnhance->SetEnabled(true);
    // The thunder of a strike over the level, far or near.
    if (Sound* sound = Sound::GetInstance())
        sound->PlaySoundEffect(effects_content::GeneratedClip(b < 0.5f ? "thunder_far" : "thunder"),
                               0.4f, EffectsRandom::Range(0.85f, 1.1f));
    // The gap is 2 minus this value: with b at 0.4 it is 0.4 s in the first case and 4.44 s in the
    // second. The same b chose the sound, so within either case the near thunder goes with the
    // shorter gaps.
    lightningCounter = a < 0.5f ? 1.4f + 0.5f * b : 3.9f * b - 4.0f;
}

void LightningFlashController::Awake() {
    // Objects register only once, from their own Start, so a clear that came after that would
    // leave them out of later flashes.
    g_flashes->objects.clear();
    g_flashes->flashes = 0;
}

void LightningFlashController::Start() {
    MapData* data = Map::GetMapData();
    lightningOn =
        data && data->theme == LevelTheme::Forest && data->weatherType == WeatherType::Night;
}

void LightningFlashController::Update() {
    if (!lightningOn) return;
    lightningCounter += engine::Time::deltaTime();
    if (lightningCounter <= 2.0f) return;
    const float a = EffectsRandom::value(), b = EffectsRandom::value();
    // Subtracting keeps the time run past 2 seconds. With b at 0.5 the next flash comes about 0.9
    // s later in the first case and 5 s in the second.
    lightningCounter -= a < 0.2f ? b + 0.4f : 6.0f * b + 2.0f;
    FlashLightning();
}

void LightningFlashController::FlashLightning() {
    g_flashes->flashes += 1;
    FullScreenFlashEffect::FlashLightning(1.0f);
    if (Sound* sound = Sound::GetInstance())
        sound->PlaySoundEffect(effects_content::GeneratedClip("thunder"), 0.6f,
                               EffectsRandom::Range(0.85f, 1.1f));
    for (const auto& o : g_flashes->objects)
        if (o) o->Flash();
}

void LightningFlashController::RegisterLighntingObject(LightningObject* l) {
    g_flashes->objects.emplace_back(l);
}

int LightningFlashController::Flashes() {
    return g_flashes->flashes;
}

void LightningObject::Start() {
    if (auto* r = GetComponent<engine::RenderComponent>())
        normalTexture = r->material().mainTexture();
    // Registered after the normal texture is saved, so a flash cannot come before there is one to
    // go back to.
    LightningFlashController::RegisterLighntingObject(this);
}

void LightningObject::Flash() {
    // Falls by 14 a second. A flash during a flash only starts the time again, since the normal
    // texture was saved once in Start.
    flashCounter = 1.0f;
    if (auto* r = GetComponent<engine::RenderComponent>())
        r->material().SetMainTexture(lighntingTexture);
}

void LightningObject::Update() {
    if (flashCounter <= 0.0f) return;
    flashCounter -= 14.0f * engine::Time::deltaTime();
    if (flashCounter <= 0.0f)
        if (auto* r = GetComponent<engine::RenderComponent>())
            r->material().SetMainTexture(normalTexture);
}

KAVOX_REGISTER(LightningController) {}
KAVOX_REGISTER(LightningFlashController) {}
KAVOX_REGISTER(LightningObject) {}
