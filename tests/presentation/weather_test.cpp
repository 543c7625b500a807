// The weather controller: the starting weather by theme, the 0.8 s darkness
// blend, the 2 s rain ramp (four times as fast while burning), hell's red rain,
// the night-only objects, the grading's lookups and the backdrop layers that
// follow the weather.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/color_shift.hpp"
#include "presentation/lighting_camera.hpp"
#include "presentation/weather/parallax_weather_shifter.hpp"
#include "presentation/weather/rain_emitter.hpp"
#include "presentation/weather/weather_controller.hpp"

namespace {

// Holds an engine and the map data that the weather controller reads at its start. A test normally
// calls Start, which builds the controller with its rain layers and camera, then asks for weather
// or rain through the controller's static methods, lets time pass with Seconds and reads the
// result. The weather pointer is null until Start has run, and the engine owns the object behind
// it.
struct WeatherFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    WeatherController* weather = nullptr;

    void SetUp() override { Map::SetMapData(std::make_shared<MapData>(20, 10)); }
    // The map data is held by Map and not by the fixture, so it has to be cleared or it would
    // reach the next test.
    void TearDown() override { Map::SetMapData(nullptr); }

    // A level of this theme and record weather, with every rain layer and a
    // lighting camera; one frame runs (the starting weather is set in it).
    void Start(LevelTheme theme, WeatherType recorded = WeatherType::NoChange) {
        // Theme and recorded weather must be in place before the step at the end, since the
        // controller picks its starting weather from them in that frame.
        Map::GetMapData()->theme = theme;
        Map::GetMapData()->weatherType = recorded;
        auto& go = engine.CreateObject("Weather");
        // The object stays inactive while it is put together, so the controller cannot start
        // before its emitters and camera are assigned. Adding a new layer after SetActive(true)
        // would break that order.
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
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one. For example 0.27 s is 16.2 frames, and 16.7 is cut to 16.
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A null emitter counts as not emitting, so a false result does not by itself show that the
    // layer exists.
    static bool Emits(const engine::Ref<RainEmitter>& e) { return e && e->emit; }
};

// The controllers here get no emitters and no camera; only the chosen weather and rain are read.
TEST_F(WeatherFixture, EachThemeStartsInItsWeather) {
    using W = WeatherType;
    using R = RainType;
    struct Case {
        LevelTheme theme;
        W recorded, weather;
        R rain;
    };
    // A recorded NoChange or None leaves the choice to the theme. Night and Overcast replace the
    // theme's weather, yet the city keeps its rain. A jungle recorded as Day or Evil still reads
    // None, whereas a forest recorded as Day reads Day.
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
        // Each case has its own engine and map data, so that a new controller makes its starting
        // choice with nothing left over from the case before.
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

// The lamp is tied to the end of the blend and not to the request: it must still be off half way
// through and change only once the multiplier has arrived.
TEST_F(WeatherFixture, NightDarkensOverPointEightSecondsAndThenShowsNightObjects) {
    Start(LevelTheme::Jungle);
    auto& lamp = engine.CreateObject("Lamp");
    lamp.AddComponent<SwitchOnAtNight>();
    // The lamp needs a frame to start; in the jungle's starting weather, which is not night, that
    // frame switches it off.
    engine.Step();
    EXPECT_FALSE(lamp.activeSelf());
    WeatherController::SwitchWeather(WeatherType::Night, false);
    Seconds(0.4f);
    // 0.4 s of 0.8 s is one half. A frame moves the blend by about 0.021, so the tolerance covers
    // one frame more or less.
    EXPECT_NEAR(LightingCamera::GetLightingMultiplier(), 0.5f, 0.03f);
    EXPECT_FALSE(lamp.activeSelf());
    // This makes 51 frames or 0.85 s in all, just past the blend's end, where the multiplier must
    // stop at exactly 1.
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
    // The wait outlasts both the 0.8 s blend and the 2 s rain ramp begun at the start, so a
    // transition seen later can only come from a request below.
    Seconds(2.5f);
    ASSERT_FALSE(weather->transitioning);
    ASSERT_FALSE(WeatherController::RainTransitioning());
    WeatherController::SwitchWeather(WeatherType::Night, false);
    WeatherController::SwitchWeather(WeatherType::NoChange, false);
    EXPECT_FALSE(weather->transitioning);
    // For rain the instant flag makes no difference when the kind of rain is already falling,
    // unlike for weather, where it forces a new run.
    WeatherController::SwitchWeather(RainType::Raining, true);
    EXPECT_FALSE(WeatherController::RainTransitioning());
    // An instant request for the same weather runs every step again.
    WeatherController::SwitchWeather(WeatherType::Night, true);
    // No frame has run since the request, so both flags were set inside the call. The weather
    // request sets the rain going again too.
    EXPECT_TRUE(weather->transitioning);
    EXPECT_TRUE(WeatherController::RainTransitioning());
}

TEST_F(WeatherFixture, TheRainRampsInOverTwoSecondsAndFourTimesFasterWhileBurning) {
    Start(LevelTheme::Jungle);
    WeatherController::SwitchWeather(RainType::Raining, false);
    Seconds(1.0f);
    EXPECT_NEAR(WeatherController::CurrentRainM(), 0.5f, 0.01f);
    EXPECT_TRUE(Emits(weather->rainEmitterWhite));
    // 650 at half strength is 325. One frame of the ramp is 1/120, or about 5.4 of emission, which
    // the tolerance of 7 covers.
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

    // Burning is asked for before the drizzle so that it is the current weather while the rain
    // ramps. The ramp then takes 0.5 s, so 0.25 s brings the drizzle to half of its full 0.15,
    // which is 0.075.
    WeatherController::SwitchWeather(WeatherType::Burning, false);
    WeatherController::SwitchWeather(RainType::Drizzle, false);
    Seconds(0.25f);
    EXPECT_NEAR(WeatherController::CurrentRainM(), 0.075f, 0.003f);
    // 16 more frames make 31, or about 0.517 s, just past the end of the shortened ramp.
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
    // The ramp is only half way after one second, yet the full 200 is reported: this figure is not
    // scaled by the ramp.
    EXPECT_FLOAT_EQ(WeatherController::RainEmission(), 200.0f);
    // Hell starts in Day, so Night comes first to make the request for Day a real change. Each new
    // weather arrives after 0.3 s, while the former 0.8 s blend is still running, so the red
    // layers must also hold in the middle of a blend.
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
    // The rain is asked for while it is still day and the night follows without a frame between,
    // so the layers must be chosen by the later weather and not by the one at the rain request.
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
    // The name joins theme and weather. America shares the city's lookups, while Evil, None and
    // NoChange have none.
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
        // A missing name becomes an empty string and fails the comparison instead of being
        // dereferenced. In the other branch the name is read only when the check fails, which
        // means there is one.
        if (c.lookup)
            EXPECT_EQ(name.value_or(""), c.lookup);
        else
            EXPECT_FALSE(name.has_value()) << *name;
    }
    using P = std::pair<float, float>;
    // The alias P keeps the comma between the pair's template arguments out of the macro, which
    // would take it as separating two of its own arguments.
    EXPECT_EQ(ColorShiftController::BloomTargets(WeatherType::Night), P(2.0f, 0.2f));
    EXPECT_EQ(ColorShiftController::BloomTargets(WeatherType::Overcast), P(1.0f, 0.32f));
    EXPECT_EQ(ColorShiftController::BloomTargets(WeatherType::DampCave), P(1.0f, 0.38f));
    EXPECT_EQ(ColorShiftController::BloomTargets(WeatherType::Burning), P(1.0f, 0.4f));
}

// The base lookup is the look the blend leaves and the blend lookup the one it goes to. No frame
// runs after the grading object is made, so everything checked here is set by the calls
// themselves.
TEST_F(WeatherFixture, AGradingBlendRunsFromThePreviousLookToTheNew) {
    Start(LevelTheme::City);
    auto& shift = engine.CreateObject("Grading").AddComponent<ColorShiftController>();
    shift.SwitchWeather(WeatherType::Night, 0.8f, false);
    EXPECT_EQ(shift.BlendLookup(), "colorMapCityNight");
    // Had the repeated request been carried out, the city's night lookup would have moved to the
    // base, which must still be empty.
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

// The backdrop layers that follow the weather: the look each weather asks
// for, the controller's 0.8 s blend (0.001 s when instant), a new request
// snapping a running blend to its end, and the weather taken on at the start.
struct ShiftedLayer : WeatherFixture {
    // The looks all differ, so a colour on the sprite shows which one the layer chose.
    const engine::Color normal{1, 1, 1, 1}, night{0.2f, 0.2f, 0.5f, 1}, burning{1, 0.5f, 0.2f, 1},
        overcast{0.6f, 0.6f, 0.6f, 1}, damp{0.3f, 0.5f, 0.4f, 1};
    engine::SpriteSM* sprite = nullptr;

    // Builds the layer inactive so that its looks and the start flag are set before it starts. The
    // sprite pointer is moved to the new layer, so ExpectColor checks the latest one, though
    // earlier layers remain in the engine. Without everyLook only the normal look is given.
    ParallaxWeatherShifter& Layer(bool everyLook = true, bool atStart = false) {
        auto& go = engine.CreateObject("Far hills");
        go.SetActive(false);
        sprite = &go.AddComponent<engine::SpriteSM>();
        sprite->SetColor(normal);
        auto& shift = go.AddComponent<ParallaxWeatherShifter>();
        shift.normalMaterial = normal;
        if (everyLook) {
            shift.nightMaterial = night;
            shift.burningMaterial = burning;
            shift.overcastMaterial = overcast;
            shift.dampCaveMaterial = damp;
        }
        shift.transitionImmediatelyAtStart = atStart;
        go.SetActive(true);
        engine.Step(0.05f);  // it starts and registers
        return shift;
    }
    // Alpha is not compared, as every look has the same one.
    void ExpectColor(engine::Color c, float tolerance = 1e-4f) const {
        EXPECT_NEAR(sprite->color().r, c.r, tolerance);
        EXPECT_NEAR(sprite->color().g, c.g, tolerance);
        EXPECT_NEAR(sprite->color().b, c.b, tolerance);
    }
};

TEST_F(ShiftedLayer, EachWeatherBlendsToItsOwnLookOrKeepsTheLayersLook) {
    using W = WeatherType;
    struct Case {
        W weather;
        bool everyLook;
        std::optional<engine::Color> look;  // none: no blend starts
    };
    Start(LevelTheme::Forest);
    // A missing look is not treated alike for each weather: Night and Burning then start no blend,
    // while Overcast and DampCave blend to the normal look.
    const Case cases[] = {
        {W::Night, true, night},      {W::Burning, true, burning},  {W::Overcast, true, overcast},
        {W::DampCave, true, damp},    {W::Evil, true, {}},          {W::None, true, {}},
        {W::NoChange, true, {}},      {W::Night, false, {}},        {W::Burning, false, {}},
        {W::Overcast, false, normal}, {W::DampCave, false, normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.weather) << " every look " << c.everyLook);
        ParallaxWeatherShifter& layer = Layer(c.everyLook);
        // This grey matches none of the looks, so a layer that kept its colour can be told from
        // one that blended to normal.
        sprite->SetColor({0.5f, 0.5f, 0.5f, 1});
        layer.TransitionToWeather(c.weather, 0.5f);
        EXPECT_EQ(layer.transitioning, c.look.has_value());
        // Two steps of 0.3 s pass the end of the 0.5 s blend, whose last step must land on the
        // look without going beyond it.
        engine.Step(0.3f);
        engine.Step(0.3f);
        EXPECT_FALSE(layer.transitioning);
        if (c.look) {
            ExpectColor(*c.look);
            EXPECT_EQ(layer.currentWeatherType, c.weather);
        } else {
            ExpectColor({0.5f, 0.5f, 0.5f, 1});
            // A request that starts no blend is not recorded as the layer's weather either.
            EXPECT_EQ(layer.currentWeatherType, W::None);
        }
    }
    // Day goes back to the normal look.
    ParallaxWeatherShifter& layer = Layer();
    layer.TransitionToWeather(W::Night, 0.1f);
    engine.Step(0.2f);
    layer.TransitionToWeather(W::Day, 0.1f);
    engine.Step(0.2f);
    ExpectColor(normal);
    EXPECT_EQ(layer.currentWeatherType, W::Day);
}

TEST_F(ShiftedLayer, TheWeatherBlendsEveryLayerOverPointEightSecondsOrAtOnce) {
    Start(LevelTheme::Forest);  // day
    ParallaxWeatherShifter& layer = Layer();
    // A layer's frame rests while it does not blend.
    EXPECT_TRUE(layer.IsResting(engine::callback::kUpdate));
    WeatherController::SwitchWeather(WeatherType::Night, false);
    // The request reaches the registered layer inside the call, before a frame runs. If it went on
    // resting, its update would be skipped and the blend would never advance.
    EXPECT_FALSE(layer.IsResting(engine::callback::kUpdate));
    EXPECT_FLOAT_EQ(layer.transitionDuration, 0.8f);
    for (int i = 0; i < 8; ++i) engine.Step(0.05f);  // 0.4 s: half way
    EXPECT_NEAR(layer.BlendAmount(), 0.5f, 1e-4f);
    // Half way from the normal white to the night look is (0.6, 0.6, 0.75).
    ExpectColor(engine::Color::Lerp(normal, night, 0.5f));
    EXPECT_EQ(layer.currentWeatherType, WeatherType::None) << "the weather is not shown yet";
    for (int i = 0; i < 7; ++i) engine.Step(0.05f);  // 0.75 s
    EXPECT_TRUE(layer.transitioning);
    engine.Step(0.05f);  // 0.8 s
    EXPECT_FALSE(layer.transitioning);
    EXPECT_TRUE(layer.IsResting(engine::callback::kUpdate));
    ExpectColor(night);
    EXPECT_EQ(layer.currentWeatherType, WeatherType::Night);

    // An instant switch takes its one step.
    WeatherController::SwitchWeather(WeatherType::Burning, true);
    EXPECT_FLOAT_EQ(layer.transitionDuration, 0.001f);
    // At a duration of 0.001 s, a single frame of 0.01 s is more than enough to finish the blend.
    engine.Step(0.01f);
    EXPECT_FALSE(layer.transitioning);
    ExpectColor(burning);
}

TEST_F(ShiftedLayer, ANewRequestWhileBlendingFirstSnapsTheOldBlendToItsEnd) {
    Start(LevelTheme::Forest);
    ParallaxWeatherShifter& layer = Layer();
    layer.TransitionToWeather(WeatherType::Night, 1.0f);
    engine.Step(0.25f);
    ExpectColor(engine::Color::Lerp(normal, night, 0.25f));
    layer.TransitionToWeather(WeatherType::Burning, 1.0f);
    // No frame has run since the second request, so the call itself finished the night blend. The
    // new blend therefore starts from the full night colour and not from the quarter-way mix.
    EXPECT_EQ(layer.currentWeatherType, WeatherType::Night);
    ExpectColor(night);
    engine.Step(0.25f);
    engine.Step(0.25f);
    // Half of the way from night to burning is (0.6, 0.35, 0.35).
    ExpectColor(engine::Color::Lerp(night, burning, 0.5f));
    // A request for the weather already shown changes nothing.
    engine.Step(0.25f);
    engine.Step(0.25f);
    ASSERT_FALSE(layer.transitioning);
    // The different duration of 0.2 s shows that the request is dropped before anything is stored:
    // the layer still holds the 1 s of the last blend.
    layer.TransitionToWeather(WeatherType::Burning, 0.2f);
    EXPECT_FALSE(layer.transitioning);
    EXPECT_FLOAT_EQ(layer.transitionDuration, 1.0f);
}

TEST_F(ShiftedLayer, ALayerMadeToTakeOnTheWeatherAtItsStartDoesSoOverATenthOfASecond) {
    struct Case {
        const char* what;
        WeatherType weather;
        bool atStart, editing;
        float duration;  // 0: it keeps its look
    };
    Start(LevelTheme::City);  // night
    for (const Case& c : {Case{"night, at start", WeatherType::Night, true, false, 0.1f},
                          Case{"night, in the editor", WeatherType::Night, false, true, 0.3f},
                          Case{"night, neither", WeatherType::Night, false, false, 0.0f},
                          Case{"day, at start", WeatherType::Day, true, false, 0.0f}}) {
        SCOPED_TRACE(c.what);
        // The instant switch and one step settle the weather before the new layer exists, so a
        // blend seen on that layer comes from its own start.
        WeatherController::SwitchWeather(c.weather, true);
        engine.Step(0.05f);
        ASSERT_EQ(WeatherController::GetCurrentWeather(), c.weather);
        // The editing flag is read as the layer starts inside Layer, so it is set just around that
        // call. It is shared map state and must not stay on for the next case.
        Map::State().isEditing = c.editing;
        ParallaxWeatherShifter& layer = Layer(true, c.atStart);
        Map::State().isEditing = false;
        if (c.duration == 0.0f) {
            EXPECT_FALSE(layer.transitioning);
            ExpectColor(normal);
            continue;
        }
        // Its first step (0.05 s) is the blend's first.
        EXPECT_FLOAT_EQ(layer.transitionDuration, c.duration);
        // With 0.1 s the first step of 0.05 s gives 0.5; with the editor's 0.3 s it gives about
        // 0.167.
        EXPECT_NEAR(layer.BlendAmount(), 0.05f / c.duration, 1e-4f);
        engine.Step(c.duration - 0.05f);
        EXPECT_FALSE(layer.transitioning);
        ExpectColor(night);
    }
}

}  // namespace
