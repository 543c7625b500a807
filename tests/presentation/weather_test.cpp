// The weather controller: the starting weather by theme, the 0.8 s darkness
// blend, the 2 s rain ramp (four times as fast while burning), hell's red rain,
// the night-only objects and the grading's lookups.

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/color_shift.hpp"
#include "presentation/lighting_camera.hpp"
#include "presentation/weather/rain_emitter.hpp"
#include "presentation/weather/weather_controller.hpp"

namespace {

struct WeatherFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    WeatherController* weather = nullptr;

    void SetUp() override { Map::SetMapData(std::make_shared<MapData>(20, 10)); }
    void TearDown() override { Map::SetMapData(nullptr); }

    // A level of this theme and record weather, with every rain layer and a
    // lighting camera; one frame runs (the starting weather is set in it).
    void Start(LevelTheme theme, WeatherType recorded = WeatherType::NoChange) {
        Map::GetMapData()->theme = theme;
        Map::GetMapData()->weatherType = recorded;
        auto& go = engine.CreateObject("Weather");
        go.SetActive(false);
        weather = &go.AddComponent<WeatherController>();
        auto layer = [&go](const char* name) {
            return &go.CreateChild(name).AddComponent<RainEmitter>();
        };
        weather->rainEmitterWhite = layer("white");
        weather->rainEmitterDark = layer("dark");
        weather->rainEmitterBlue = layer("blue");
        weather->rainEmitterRed = layer("red");
        weather->rainEmitterRedDark = layer("red dark");
        weather->rainEmitterStormFront = layer("storm front");
        weather->rainEmitterStormDark = layer("storm dark");
        weather->lightingCamera = &engine.CreateObject("Lights").AddComponent<LightingCamera>();
        go.SetActive(true);
        engine.Step();
    }
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    static bool Emits(const engine::Ref<RainEmitter>& e) { return e && e->emit; }
};

TEST_F(WeatherFixture, EachThemeStartsInItsWeather) {
    using W = WeatherType;
    using R = RainType;
    struct Case {
        LevelTheme theme;
        W recorded, weather;
        R rain;
    };
    const Case cases[] = {
        {LevelTheme::Jungle, W::NoChange, W::None, R::None},
        {LevelTheme::City, W::NoChange, W::Night, R::Raining},
        {LevelTheme::America, W::None, W::Night, R::Raining},
        {LevelTheme::Hell, W::NoChange, W::Day, R::None},
        {LevelTheme::Forest, W::None, W::Day, R::None},
        {LevelTheme::Desert, W::NoChange, W::Day, R::None},
        {LevelTheme::BurningJungle, W::NoChange, W::Burning, R::None},
        {LevelTheme::Jungle, W::Day, W::None, R::None},
        {LevelTheme::Forest, W::Day, W::Day, R::None},
        {LevelTheme::Jungle, W::Night, W::Night, R::None},
        {LevelTheme::City, W::Night, W::Night, R::Raining},
        {LevelTheme::Desert, W::Overcast, W::Overcast, R::None},
        {LevelTheme::Jungle, W::Evil, W::None, R::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.theme) << " recorded " << static_cast<int>(c.recorded));
        engine::Engine e;
        engine::Engine::Scope s(e);
        Map::SetMapData(std::make_shared<MapData>(20, 10));
        Map::GetMapData()->theme = c.theme;
        Map::GetMapData()->weatherType = c.recorded;
        e.CreateObject("Weather").AddComponent<WeatherController>();
        e.Step();
        EXPECT_EQ(WeatherController::GetCurrentWeather(), c.weather);
        EXPECT_EQ(WeatherController::GetCurrentRain(), c.rain);
        Map::SetMapData(nullptr);
    }
}

TEST_F(WeatherFixture, NightDarkensOverPointEightSecondsAndThenShowsNightObjects) {
    Start(LevelTheme::Jungle);
    auto& lamp = engine.CreateObject("Lamp");
    lamp.AddComponent<SwitchOnAtNight>();
    engine.Step();
    EXPECT_FALSE(lamp.activeSelf());
    WeatherController::SwitchWeather(WeatherType::Night, false);
    Seconds(0.4f);
    EXPECT_NEAR(LightingCamera::GetLightingMultiplier(), 0.5f, 0.03f);
    EXPECT_FALSE(lamp.activeSelf());
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(LightingCamera::GetLightingMultiplier(), 1.0f);
    EXPECT_TRUE(lamp.activeSelf());
    // At full night the lighting colour is the jungle's night tint.
    const engine::Color tint = LightingCamera::GetLightingColor();
    EXPECT_NEAR(tint.r, 64.0f / 255, 1e-4f);
    EXPECT_NEAR(tint.g, 69.0f / 255, 1e-4f);
    EXPECT_NEAR(tint.b, 156.0f / 255, 1e-4f);
    // Day again: the darkness lifts, the lamp goes out at the blend's end.
    WeatherController::SwitchWeather(WeatherType::Day, false);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(LightingCamera::GetLightingMultiplier(), 0.0f);
    EXPECT_FALSE(lamp.activeSelf());
}

TEST_F(WeatherFixture, RequestsForTheCurrentWeatherOrRainChangeNothing) {
    Start(LevelTheme::City);  // night and rain from the start
    Seconds(2.5f);
    ASSERT_FALSE(weather->transitioning);
    ASSERT_FALSE(WeatherController::RainTransitioning());
    WeatherController::SwitchWeather(WeatherType::Night, false);
    WeatherController::SwitchWeather(WeatherType::NoChange, false);
    EXPECT_FALSE(weather->transitioning);
    WeatherController::SwitchWeather(RainType::Raining, true);
    EXPECT_FALSE(WeatherController::RainTransitioning());
    // An instant request for the same weather runs every step again.
    WeatherController::SwitchWeather(WeatherType::Night, true);
    EXPECT_TRUE(weather->transitioning);
    EXPECT_TRUE(WeatherController::RainTransitioning());
}

TEST_F(WeatherFixture, TheRainRampsInOverTwoSecondsAndFourTimesFasterWhileBurning) {
    Start(LevelTheme::Jungle);
    WeatherController::SwitchWeather(RainType::Raining, false);
    Seconds(1.0f);
    EXPECT_NEAR(WeatherController::CurrentRainM(), 0.5f, 0.01f);
    EXPECT_TRUE(Emits(weather->rainEmitterWhite));
    EXPECT_NEAR(weather->rainEmitterWhite->maxEmission, 650.0f * 0.5f, 7.0f);
    Seconds(1.05f);
    EXPECT_FLOAT_EQ(WeatherController::CurrentRainM(), 1.0f);
    EXPECT_FALSE(WeatherController::RainTransitioning());
    // Clear: the rain fades over two seconds, then every layer stops.
    WeatherController::SwitchWeather(RainType::Clear, false);
    Seconds(1.0f);
    EXPECT_TRUE(Emits(weather->rainEmitterWhite));
    Seconds(1.05f);
    EXPECT_FALSE(Emits(weather->rainEmitterWhite));
    EXPECT_FALSE(Emits(weather->rainEmitterBlue));

    WeatherController::SwitchWeather(WeatherType::Burning, false);
    WeatherController::SwitchWeather(RainType::Drizzle, false);
    Seconds(0.25f);
    EXPECT_NEAR(WeatherController::CurrentRainM(), 0.075f, 0.003f);
    Seconds(0.27f);
    EXPECT_FLOAT_EQ(WeatherController::CurrentRainM(), 0.15f);
}

TEST_F(WeatherFixture, HellRainsRedWhateverTheWeather) {
    Start(LevelTheme::Hell);
    WeatherController::SwitchWeather(RainType::Raining, false);
    Seconds(1.0f);
    EXPECT_TRUE(Emits(weather->rainEmitterRed));
    EXPECT_TRUE(Emits(weather->rainEmitterRedDark));
    EXPECT_FALSE(Emits(weather->rainEmitterWhite));
    EXPECT_FALSE(Emits(weather->rainEmitterBlue));
    EXPECT_FLOAT_EQ(WeatherController::RainEmission(), 200.0f);
    for (WeatherType w : {WeatherType::Night, WeatherType::Day, WeatherType::Burning}) {
        WeatherController::SwitchWeather(w, false);
        Seconds(0.3f);
        EXPECT_TRUE(Emits(weather->rainEmitterRed)) << static_cast<int>(w);
        EXPECT_FALSE(Emits(weather->rainEmitterWhite)) << static_cast<int>(w);
        EXPECT_FLOAT_EQ(WeatherController::RainEmission(), 200.0f);
    }
}

TEST_F(WeatherFixture, AForestNightRainsFromTheStormLayers) {
    Start(LevelTheme::Forest);
    WeatherController::SwitchWeather(RainType::Raining, false);
    WeatherController::SwitchWeather(WeatherType::Night, false);
    Seconds(1.0f);
    EXPECT_TRUE(Emits(weather->rainEmitterStormFront));
    EXPECT_TRUE(Emits(weather->rainEmitterStormDark));
    EXPECT_FALSE(Emits(weather->rainEmitterWhite));
    EXPECT_FLOAT_EQ(WeatherController::RainEmission(), 400.0f);
}

TEST(ColorShiftLookups, EachThemeAndWeatherHasItsOwnLookupAndBloom) {
    struct Case {
        LevelTheme theme;
        WeatherType weather;
        const char* lookup;  // null: none
    };
    const Case cases[] = {
        {LevelTheme::Hell, WeatherType::Day, "colorMapHellDay"},
        {LevelTheme::America, WeatherType::Night, "colorMapCityNight"},
        {LevelTheme::City, WeatherType::Burning, "colorMapCityBurning"},
        {LevelTheme::Forest, WeatherType::Overcast, "colorMapForestOvercast"},
        {LevelTheme::BurningJungle, WeatherType::DampCave, "colorMapBurningJungleDampCave"},
        {LevelTheme::Desert, WeatherType::Night, "colorMapDesertNight"},
        {LevelTheme::Jungle, WeatherType::Evil, nullptr},
        {LevelTheme::Jungle, WeatherType::None, nullptr},
        {LevelTheme::Jungle, WeatherType::NoChange, nullptr},
    };
    for (const Case& c : cases) {
        const auto name = ColorShiftController::LookupName(c.theme, c.weather);
        if (c.lookup)
            EXPECT_EQ(name.value_or(""), c.lookup);
        else
            EXPECT_FALSE(name.has_value()) << *name;
    }
    using P = std::pair<float, float>;
    EXPECT_EQ(ColorShiftController::BloomTargets(WeatherType::Night), P(2.0f, 0.2f));
    EXPECT_EQ(ColorShiftController::BloomTargets(WeatherType::Overcast), P(1.0f, 0.32f));
    EXPECT_EQ(ColorShiftController::BloomTargets(WeatherType::DampCave), P(1.0f, 0.38f));
    EXPECT_EQ(ColorShiftController::BloomTargets(WeatherType::Burning), P(1.0f, 0.4f));
}

TEST_F(WeatherFixture, AGradingBlendRunsFromThePreviousLookToTheNew) {
    Start(LevelTheme::City);
    auto& shift = engine.CreateObject("Grading").AddComponent<ColorShiftController>();
    shift.SwitchWeather(WeatherType::Night, 0.8f, false);
    EXPECT_EQ(shift.BlendLookup(), "colorMapCityNight");
    shift.SwitchWeather(WeatherType::Night, 0.8f, false);  // the same: nothing
    EXPECT_EQ(shift.BaseLookup(), "");
    shift.SwitchWeather(WeatherType::Day, 0.8f, false);
    EXPECT_EQ(shift.BaseLookup(), "colorMapCityNight");
    EXPECT_EQ(shift.BlendLookup(), "colorMapCityDay");
    // Evil keeps both and runs the blend again.
    shift.SwitchWeather(WeatherType::Evil, 0.8f, false);
    EXPECT_EQ(shift.BaseLookup(), "colorMapCityNight");
    EXPECT_EQ(shift.BlendLookup(), "colorMapCityDay");
    EXPECT_TRUE(shift.transitioning);
}

}  // namespace
