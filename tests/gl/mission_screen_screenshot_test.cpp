// The mission screen drawn by the GL backend in the running game: under a
// stored night with rain, the white and dark rain falls slanted across its
// night sky; with no rain stored the same screen stays dry. The frames are
// written to test-output/ (mission_screen_rain.png, mission_screen_dry.png).

#include <gtest/gtest.h>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "gl_game.hpp"
#include "presentation/weather/rain_emitter.hpp"
#include "presentation/weather/weather_controller.hpp"
#include "scenes/mission_screen.hpp"

namespace {

// Pixels of the picture's top third (above the operation's name) lit well
// above the night sky.
long LitPixels(const engine::Image& img) {
    long lit = 0;
    for (int y = 0; y < img.height / 3; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 c = img.At(x, y);
            lit += c.r + c.g + c.b > 3 * 70;
        }
    return lit;
}

TEST(MissionScreenScreenshot, ANightWithRainRainsSlantedAcrossTheScreen) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    app::Options options = gl_test::FirstLevelOptions(tmp);
    options.level.reset();  // the main menu
    app::GameApp game(options);
    engine::Engine& e = game.engine();
    engine::Engine::Scope scope(e);
    e.StepFrames(5);

    auto show = [&](RainType rain, const char* name) {
        MissionScreenController::SetVariables("", WeatherType::Night, rain);
        e.LoadScene("MissionScreenCity");
        e.StepFrames(90);  // the first drops have crossed the screen
        EXPECT_EQ(e.ActiveScene().name, "MissionScreenCity");
        return gl_test::Picture(e, name);
    };
    const engine::Image rain = show(RainType::Raining, "mission_screen_rain.png");
    auto* weather = e.FindObjectOfType<WeatherController>();
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(WeatherController::GetCurrentRain(), RainType::Raining);
    EXPECT_GT(weather->rainEmitterWhite->Emitted(), 100);
    const engine::Image dry = show(RainType::None, "mission_screen_dry.png");
    const long wet = LitPixels(rain), none = LitPixels(dry);
    EXPECT_EQ(none, 0) << "a dry night sky";
    EXPECT_GT(wet, rain.width * rain.height / 300) << "rain streaks over the sky";
}

}  // namespace
