#pragma once
// The mission screen: a short scene before some levels of the built-in
// campaign that shows the next operation under its weather, then sweeps on to
// the campaign's level. What it shows is stored for it beforehand (class-wide,
// so that it survives the scene change): the operation's name, the weather and
// the rain.

#include <string>

#include "engine/engine.hpp"
#include "map/environment_types.hpp"
#include "scenes/results_panel.hpp"

class MissionScreenController : public engine::Behaviour {
    KAVOX_COMPONENT(MissionScreenController, engine::Behaviour)

  public:
    // The screen stays this long, then leaves for the campaign's level; a skip
    // after the first 0.3 s leaves at once.
    float leaveCounter = 2.0f;
    float startLeaveCounter = 2.0f;
    // After this long the stored operation name is used up.
    float titleCounter = 0.5f;
    bool fading = false;
    std::string testOperationName = "OPERATION KAVOX!";
    WeatherType testWeatherType = WeatherType::NoChange;
    RainType testRainType = RainType::NoChange;
    ResultsPanel panel;

    static MissionScreenController* Instance();
    static void SetVariables(const std::string& operation, WeatherType weather, RainType rain);
    // The stored weather (rain) when one is, else the live screen's test
    // value, else None.
    static WeatherType GetWeatherType();
    static RainType GetRainType();
    static const std::string& OperationName();
    static void ResetWeatherVariables();
    static void ResetOperationName();
    // Leaves for the main menu: at once, or, while the screen is already
    // leaving, as the scene its fade loads.
    void GoBackToMainMenu();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Leave();
};

// The mission scenes the campaign's levels open with (one scene per name).
void RegisterMissionScreenScenes(engine::Engine& engine);
