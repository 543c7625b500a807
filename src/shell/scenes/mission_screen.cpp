#include "scenes/mission_screen.hpp"

#include <algorithm>

#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "flow/fader.hpp"
#include "flow/game_flow.hpp"
#include "map/level_selection.hpp"
#include "players/input_reader.hpp"
#include "presentation/backdrop/backdrop_dressing.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/weather/rain_emitter.hpp"
#include "presentation/weather/weather_controller.hpp"
#include "rules/mission_screens.hpp"

KAVOX_REGISTER(MissionScreenController) {}

namespace {
// What the next mission screen shows, kept across the scene change.
struct Stored {
    std::string operationName = "OPERATION KAVOX!";
    WeatherType weather = WeatherType::None;
    RainType rain = RainType::None;
    engine::Ref<MissionScreenController> instance;
};
engine::EngineLocal<Stored> stored;

// The sky the screen is drawn under, by its weather.
engine::Color SkyFor(WeatherType weather) {
    switch (weather) {
        case WeatherType::Burning:
            return {0.45f, 0.16f, 0.06f, 1};
        case WeatherType::Overcast:
            return {0.36f, 0.38f, 0.42f, 1};
        case WeatherType::Night:
            return {0.04f, 0.05f, 0.12f, 1};
        case WeatherType::Evil:
            return {0.3f, 0.02f, 0.04f, 1};
        case WeatherType::DampCave:
            return {0.1f, 0.12f, 0.1f, 1};
        default:
            return {0.42f, 0.62f, 0.86f, 1};
    }
}
// One layer of the screen's rain, kept above the camera.
RainEmitter& Rain(engine::GameObject& parent, const char* name, engine::Color c,
                  engine::Transform& camera) {
    RainEmitter& rain = backdrop_dressing::RainLayer(parent, name, c, &camera);
    // Streaks trailing along the drops' slant.
    if (auto* s = rain.gameObject().GetComponent<engine::ParticleSystem>())
        s->velocityScale = -0.03f;
    // The slant blows the drops to the left: they start over a strip reaching
    // well to the right of the view.
    rain.width = 1400.0f;
    return rain;
}

// The weather of the screen: the controller that sets it from the stored
// weather and rain in its first late phase, with the white, blue and dark
// layers of rain it slants.
void AddWeather(engine::Engine& e, engine::Transform& camera) {
    auto& go = e.CreateObject("Weather");
    go.SetActive(false);
    auto& weather = go.AddComponent<WeatherController>();
    weather.rainEmitterWhite = &Rain(go, "Rain white", {0.85f, 0.9f, 1, 0.6f}, camera);
    weather.rainEmitterDark = &Rain(go, "Rain dark", {0.4f, 0.45f, 0.6f, 0.6f}, camera);
    weather.rainEmitterBlue = &Rain(go, "Rain blue", {0.55f, 0.7f, 1, 0.6f}, camera);
    weather.screenWeather = &MissionScreenController::GetWeatherType;
    weather.screenRain = &MissionScreenController::GetRainType;
    go.SetActive(true);
}
}  // namespace

MissionScreenController* MissionScreenController::Instance() {
    return stored->instance.get();
}

void MissionScreenController::SetVariables(const std::string& operation, WeatherType weather,
                                           RainType rain) {
    stored->operationName = operation;
    stored->weather = weather;
    stored->rain = rain;
}

WeatherType MissionScreenController::GetWeatherType() {
    if (stored->weather != WeatherType::None) return stored->weather;
    if (MissionScreenController* s = Instance()) return s->testWeatherType;
    return WeatherType::None;
}

RainType MissionScreenController::GetRainType() {
    if (stored->rain != RainType::None) return stored->rain;
    if (MissionScreenController* s = Instance()) return s->testRainType;
    return RainType::None;
}

const std::string& MissionScreenController::OperationName() {
    return stored->operationName;
}

void MissionScreenController::ResetWeatherVariables() {
    stored->weather = WeatherType::None;
    stored->rain = RainType::None;
}

void MissionScreenController::ResetOperationName() {
    stored->operationName.clear();
}

void MissionScreenController::GoBackToMainMenu() {
    if (fading) {
        Fader::NextScene() = LevelSelectionController::MainMenuScene;
        return;
    }
    fading = true;
    GameFlow::LoadLevel(LevelSelectionController::MainMenuScene);
}

void MissionScreenController::Awake() {
    stored->instance = engine::Ref<MissionScreenController>(this);
    startLeaveCounter = leaveCounter;
    const std::string& operation = OperationName();
    panel.SetTitle(operation.empty() ? testOperationName : operation);
    if (auto* cam = engine::Engine::Current().FindObjectOfType<engine::Camera>())
        cam->SetBackgroundColor(SkyFor(GetWeatherType()));
}

void MissionScreenController::OnDestroy() {
    if (Instance() == this) stored->instance = {};
}

void MissionScreenController::Update() {
    const float dt = std::min(engine::Time::deltaTime(), 0.03334f);
    if (leaveCounter > 0.0f) leaveCounter -= dt;
    if (!fading) {
        const bool skipped = startLeaveCounter - leaveCounter > 0.3f && InputReader::SkipPressed();
        if (skipped || leaveCounter <= 0.0f) Leave();
    }
    if (titleCounter > 0.0f) {
        titleCounter -= engine::Time::unscaledDeltaTime();
        if (titleCounter <= 0.0f) {
            if (OperationName().empty()) stored->operationName = testOperationName;
            ResetOperationName();
        }
    }
}

void MissionScreenController::Leave() {
    // Swept on into the campaign's level; the weather stored for this screen
    // is spent.
    fading = true;
    ResetWeatherVariables();
    if (Fader::Instance())
        Fader::FadeHorizontalSwipe(LevelSelectionController::CampaignScene);
    else
        GameFlow::LoadLevel(LevelSelectionController::CampaignScene);
}

void RegisterMissionScreenScenes(engine::Engine& engine) {
    for (const MissionScreen& m : kMissionScreens) {
        if (engine.HasScene(m.scene)) continue;
        engine.RegisterScene(m.scene, [](engine::Engine& e) {
            auto& cam = e.CreateObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.AddComponent<engine::Camera>().SetOrthographicSize(
                CameraController::DefaultOrthographicSize());
            AddWeather(e, cam.transform());
            auto& go = e.CreateObject("MissionScreen");
            // Built switched off, so that the panel is there when it wakes.
            go.SetActive(false);
            auto& screen = go.AddComponent<MissionScreenController>();
            screen.panel.Build(go, 0);
            screen.panel.SetVisible(true);
            go.SetActive(true);
            Fader::AddToScene(e);
        });
    }
}
