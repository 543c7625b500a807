// The mission screen: it shows the stored operation under the stored weather
// for two seconds, then sweeps on to the level scene with its weather spent;
// or it goes back to the main menu when asked.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "flow/fader.hpp"
#include "scenes/mission_screen.hpp"

namespace {

class MissionScreenTest : public ::testing::Test {
  protected:
    engine::Engine engine_{engine::EngineConfig{"mission", 1.0f / 60.0f}};
    engine::Engine::Scope scope_{engine_};

    void SetUp() override {
        engine_.RegisterScene("Level", [](engine::Engine&) {});
        engine_.RegisterScene("MainMenu", [](engine::Engine&) {});
        RegisterMissionScreenScenes(engine_);
        MissionScreenController::SetVariables("", WeatherType::Burning, RainType::NoChange);
        engine_.LoadScene("MissionScreenBurningJungle");
        engine_.Step();
    }
    std::string Scene() { return engine_.ActiveScene().name; }
};

TEST_F(MissionScreenTest, ShowsTheOperationUnderItsWeatherForTwoSecondsThenGoesOnToTheLevel) {
    MissionScreenController* screen = MissionScreenController::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->panel.shown[0], "OPERATION KAVOX!");
    EXPECT_EQ(MissionScreenController::GetWeatherType(), WeatherType::Burning);
    EXPECT_EQ(MissionScreenController::GetRainType(), RainType::NoChange);
    engine_.StepFrames(110);
    EXPECT_EQ(Scene(), "MissionScreenBurningJungle");
    EXPECT_FALSE(screen->fading);
    engine_.StepFrames(15);
    EXPECT_TRUE(screen->fading) << "past two seconds";
    for (int f = 0; f < 120 && Scene() != "Level"; ++f) engine_.Step();
    EXPECT_EQ(Scene(), "Level");
    EXPECT_EQ(MissionScreenController::GetWeatherType(), WeatherType::None);
    EXPECT_EQ(MissionScreenController::GetRainType(), RainType::None);
}

TEST_F(MissionScreenTest, GoesBackToTheMainMenuWhenAsked) {
    MissionScreenController::Instance()->GoBackToMainMenu();
    engine_.Step();
    EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
