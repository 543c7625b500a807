// The mission screen: it shows the stored operation under the stored weather
// for two seconds, then sweeps on to the level scene with its weather spent;
// or it goes back to the main menu when asked.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "flow/fader.hpp"
#include "presentation/weather/rain_emitter.hpp"
#include "presentation/weather/weather_controller.hpp"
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

// The screen's own weather: its weather controller switches, in its first
// late phase, to the stored weather and rain, and slants the white, blue and
// dark rain (push (-150, -600), drops starting at (-50, -220)). A night keeps
// the white and dark layers; the rain ramps from its midpoint to 650 drops a
// second at full strength.
TEST_F(MissionScreenTest, RainsUnderTheStoredWeatherSlantedToTheLeft) {
    MissionScreenController::SetVariables("", WeatherType::Night, RainType::Raining);
    engine_.LoadScene("MissionScreenBurningJungle");
    engine_.Step();
    auto* weather = engine_.FindObjectOfType<WeatherController>();
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(WeatherController::GetCurrentWeather(), WeatherType::Night);
    EXPECT_EQ(WeatherController::GetCurrentRain(), RainType::Raining);
    for (RainEmitter* e : {weather->rainEmitterWhite.get(), weather->rainEmitterBlue.get(),
                           weather->rainEmitterDark.get()}) {
        ASSERT_NE(e, nullptr);
        SCOPED_TRACE(e->gameObject().name());
        EXPECT_EQ(e->force, (engine::Vector3{-150, -600, 0}));
        EXPECT_EQ(e->worldVelocity, (engine::Vector3{-50, -220, 0}));
        auto* system = e->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->gravity, (engine::Vector3{-150, -600, 0})) << "the drops' push";
    }
    engine_.StepFrames(30);  // half a second into the ramp's second half
    EXPECT_NEAR(WeatherController::CurrentRainM(), 0.75f, 0.02f);
    EXPECT_TRUE(weather->rainEmitterWhite->emit);
    EXPECT_TRUE(weather->rainEmitterDark->emit);
    EXPECT_FALSE(weather->rainEmitterBlue->emit) << "the night's rain is white and dark";
    EXPECT_NEAR(weather->rainEmitterWhite->maxEmission, 650.0f * 0.75f, 15.0f);
    EXPECT_GT(weather->rainEmitterWhite->Emitted(), 0);
    EXPECT_EQ(weather->rainEmitterBlue->Emitted(), 0);
}

// Without a stored rain, and no test rain on the screen, the rain is left as
// it is: dry and not slanted; a stored weather of None switches nothing.
TEST_F(MissionScreenTest, LeavesTheRainAloneWhenNoneIsStored) {
    MissionScreenController::SetVariables("", WeatherType::None, RainType::None);
    engine_.LoadScene("MissionScreenBurningJungle");
    MissionScreenController::Instance()->testWeatherType = WeatherType::None;
    MissionScreenController::Instance()->testRainType = RainType::None;
    engine_.StepFrames(60);
    auto* weather = engine_.FindObjectOfType<WeatherController>();
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(WeatherController::GetCurrentWeather(), WeatherType::None);
    EXPECT_EQ(WeatherController::GetCurrentRain(), RainType::None);
    EXPECT_EQ(weather->rainEmitterWhite->force, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(weather->rainEmitterWhite->Emitted(), 0);
}

}  // namespace
