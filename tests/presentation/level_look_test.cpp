// The level's look as a whole: the bloom eased toward its weather's targets
// times the level's factors, the level's own bloom and vignetting switches, a
// level event's bloom, the slow-time tint's fade in and out (and the flashes it
// holds off), the duel's sinking sun and the plain grading fade.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../map/level_fixture.hpp"
#include "effects/effects_feedback.hpp"
#include "effects/explosions/full_screen_flash.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color_grading.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "players/hero_controller.hpp"
#include "presentation/backdrop/placed_parallax_layers.hpp"
#include "presentation/color_shift.hpp"
#include "presentation/image/level_look_effects.hpp"
#include "presentation/weather/light_flare.hpp"
#include "presentation/weather/sun_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "test_support.hpp"
#include "triggers/actions/level_event_action.hpp"

namespace {

// A level's camera, headless: its gradings, bloom, vignetting and flashes.
struct LookRig {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    ColorShiftController* shift = nullptr;
    BloomEffect* bloom = nullptr;
    VignettingEffect* vignetting = nullptr;
    engine::ColorGrading* special = nullptr;
    FullScreenFlashEffect* flash = nullptr;

    LookRig() { Map::SetMapData(std::make_shared<MapData>(20, 10)); }
    ~LookRig() { Map::SetMapData(nullptr); }
    LookRig(const LookRig&) = delete;
    LookRig& operator=(const LookRig&) = delete;

    // The level's camera with its gradings, bloom and vignetting (both off, as
    // dressed); the controller's first frame applies the record's settings.
    void Start(bool recordBloom, float bloomM = 1.0f, float thresholdM = 1.0f,
               bool recordVignette = false) {
        MapData& d = *Map::GetMapData();
        d.bloomEffect = recordBloom;
        d.bloomEffectM = bloomM;
        d.bloomThresholdM = thresholdM;
        d.vignettingEffect = recordVignette;
        auto& cam = engine.CreateObject("Camera");
        cam.SetActive(false);
        shift = &cam.AddComponent<ColorShiftController>();
        shift->effectScript = &cam.AddComponent<engine::ColorGrading>();
        special = &engine.CreateObject("Slow grading").AddComponent<engine::ColorGrading>();
        special->SetEnabled(false);
        shift->specialEffectScript = special;
        auto& screen = engine.CreateObject("Screen Effects");
        bloom = &screen.AddComponent<BloomEffect>();
        bloom->SetEnabled(false);
        vignetting = &screen.AddComponent<VignettingEffect>();
        vignetting->SetEnabled(false);
        shift->bloomEffect = bloom;
        shift->vignettingEffect = vignetting;
        flash = &engine.CreateObject("Flash").AddComponent<FullScreenFlashEffect>();
        shift->flashEffectScript = flash;
        cam.SetActive(true);
        engine.Step();
    }
    void Frames(int n) { engine.StepFrames(n); }
};

struct LookFixture : ::testing::Test, LookRig {};

TEST(LookRigs, TheBloomEasesTowardItsWeathersTargetsTimesTheLevelsFactors) {
    // A second at 60 frames; the intensity moves 1 a second and the threshold
    // 0.2, each stopping at its target.
    struct Case {
        WeatherType weather;
        float bloomM, thresholdM;
        float intensityAfterHalf, thresholdAfterHalf;  // 0.5 s after the switch
        float intensityAfterFive, thresholdAfterFive;  // at rest
    };
    const Case cases[] = {
        // Night: 2 and 0.2; from the record's 1 and the start's 0.4.
        {WeatherType::Night, 1.0f, 1.0f, 1.5f, 0.3f, 2.0f, 0.2f},
        {WeatherType::Overcast, 1.0f, 1.0f, 1.0f, 0.32f, 1.0f, 0.32f},
        {WeatherType::DampCave, 1.0f, 1.0f, 1.0f, 0.38f, 1.0f, 0.38f},
        {WeatherType::Day, 1.0f, 1.0f, 1.0f, 0.4f, 1.0f, 0.4f},
        // The level's factors: night at 1.5 × 2 and 2 × 0.2.
        {WeatherType::Night, 1.5f, 2.0f, 2.0f, 0.4f, 3.0f, 0.4f},
        // Half the day's bloom: 1.5 falls to 0.5; the threshold rises to 0.8.
        {WeatherType::Burning, 0.5f, 2.0f, 1.0f, 0.5f, 0.5f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.weather) << " x" << c.bloomM);
        LookRig f;
        f.Start(true, c.bloomM, c.thresholdM);
        ASSERT_TRUE(f.bloom->enabled());
        f.bloom->threshold = 0.4f;
        if (c.bloomM != 1.0f) f.bloom->intensity = 1.5f;  // started elsewhere
        f.shift->SwitchWeather(c.weather, 0.8f, true);
        f.Frames(30);
        EXPECT_NEAR(f.bloom->intensity, c.intensityAfterHalf, 0.02f);
        EXPECT_NEAR(f.bloom->threshold, c.thresholdAfterHalf, 0.005f);
        f.Frames(270);
        EXPECT_FLOAT_EQ(f.bloom->intensity, c.intensityAfterFive);
        EXPECT_FLOAT_EQ(f.bloom->threshold, c.thresholdAfterFive);
    }
}

TEST_F(LookFixture, TheLevelsRecordStartsTheBloomAndSwitchesTheVignetting) {
    Start(true, 0.75f, 1.0f, true);
    EXPECT_TRUE(bloom->enabled());
    EXPECT_NEAR(bloom->intensity, 0.75f, 0.02f) << "from the record's factor";
    EXPECT_TRUE(vignetting->enabled());
    EXPECT_FLOAT_EQ(shift->bloomEffectM, 0.75f);
    // A weather switch sets the vignetting by the record again.
    vignetting->SetEnabled(false);
    shift->SwitchWeather(WeatherType::Night, 0.8f, false);
    EXPECT_TRUE(vignetting->enabled());
}

TEST_F(LookFixture, WithoutTheRecordsBloomItStaysOffUntilAnEventBringsItFromNothing) {
    Start(false);
    EXPECT_FALSE(bloom->enabled());
    EXPECT_FALSE(vignetting->enabled());
    shift->SwitchWeather(WeatherType::Overcast, 0.8f, false);
    Frames(60);
    EXPECT_FALSE(bloom->enabled());
    // The event: intensity factor 1.5 and threshold factor 1 over an overcast
    // sky's 1 and 0.32.
    ColorShiftController::SetBloomEffectIntensity(1.5f, 1.0f);
    ASSERT_TRUE(bloom->enabled());
    EXPECT_FLOAT_EQ(bloom->intensity, 0.0f);
    Frames(60);
    EXPECT_NEAR(bloom->intensity, 1.0f, 0.02f);
    Frames(60);
    EXPECT_FLOAT_EQ(bloom->intensity, 1.5f);
    EXPECT_FLOAT_EQ(shift->targetBloomThreshold, 0.32f);
}

TEST_F(LookFixture, ABloomFactorOfNothingFadesAtOneASecondAndSwitchesTheBloomOff) {
    Start(true, 1.0f);
    shift->SwitchWeather(WeatherType::Day, 0.8f, true);
    Frames(120);
    ASSERT_FLOAT_EQ(bloom->intensity, 1.0f);
    ColorShiftController::SetBloomEffectIntensity(0.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(bloom->intensity, 0.5f, 0.02f);
    EXPECT_TRUE(bloom->enabled());
    Frames(32);
    EXPECT_FLOAT_EQ(bloom->intensity, 0.0f);
    EXPECT_FALSE(bloom->enabled());
}

TEST_F(LookFixture, TheSlowTimeTintFadesInOverAnEighthAndOutOverItsLastQuarter) {
    Start(false);
    // The steroids' 0.4 s, reached through the heroes' own call and the
    // effects' side of its feedback.
    EffectFeedback::Install(&EffectsFeedback::Shared());
    HeroController::AllVeksUseSteroids();
    EffectFeedback::Uninstall(&EffectsFeedback::Shared());
    EXPECT_TRUE(special->enabled());
    EXPECT_FALSE(flash->enabled()) << "the flashes wait";
    EXPECT_FALSE(ColorShiftController::CanFlashHot());
    // The tint counts the game's own (slowed) time; with time back at its pace
    // a new one starts over.
    HeroController::CancelDaskoveBoost();
    Frames(2);
    engine::Time::SetTimeScale(1.0f);
    ColorShiftController::SlowTimeEffect(0.4f);
    // clamp01(counter × 8) − (1 − clamp01(left × 4)), one frame a 60th.
    struct Point {
        int frame;
        float blend;
    };
    const Point points[] = {
        {3, 0.4f},   // 0.05 s in
        {6, 0.8f},   // 0.1 s
        {8, 1.0f},   // full from 0.125 s
        {9, 1.0f},   // 0.15 s: the fade out begins
        {15, 0.6f},  // 0.25 s: 0.15 left
        {21, 0.2f},  // 0.35 s: 0.05 left
    };
    int at = 0;
    for (const Point& p : points) {
        Frames(p.frame - at);
        at = p.frame;
        EXPECT_NEAR(special->blend, p.blend, 0.01f) << "frame " << p.frame;
        EXPECT_FALSE(ColorShiftController::CanFlashHot());
    }
    Frames(24 - at);
    EXPECT_FALSE(special->enabled());
    EXPECT_TRUE(flash->enabled());
    EXPECT_TRUE(ColorShiftController::CanFlashHot());
}

TEST_F(LookFixture, APlainGradingFadeWaitsItsDelayThenFallsFromFullToNoneOverASecond) {
    auto& go = engine.CreateObject("Fade");
    auto& grade = go.AddComponent<engine::ColorGrading>();
    grade.blend = 1.0f;
    auto& blender = go.AddComponent<ColorBlender>();
    blender.colorEffects.push_back(&grade);
    blender.delay = 0.5f;
    Frames(30);
    EXPECT_FLOAT_EQ(grade.blend, 1.0f);
    Frames(31);
    EXPECT_NEAR(grade.blend, 0.5f, 0.02f);
    Frames(30);
    EXPECT_FLOAT_EQ(grade.blend, 0.0f);
}

// A shipped arena played as the game loads it, in the duel or not.
struct LookLevel : ::testing::Test {
    engine::Engine e;
    engine::Engine::Scope scope{e};

    void Load(GameMode mode) {
        GameModeController::SetGameMode(mode);
        e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(e);
        LevelSelectionController::LoadFromMapData(
            LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/30_arena_pit.bytes"));
        e.LoadScene(LevelSceneLayout::kName);
        e.Step();
    }
    void TearDown() override { GameModeController::SetGameMode(GameMode::Campaign); }
};

TEST_F(LookLevel, TheDuelsSunSinksTwoUnitsASecondAndIsGoneInAnyOtherGame) {
    Load(GameMode::VekDown);
    engine::GameObject* sun = e.Find("Duel sun");
    ASSERT_NE(sun, nullptr);
    ASSERT_TRUE(sun->activeInHierarchy());
    const float y = sun->transform().localPosition().y;
    e.StepFrames(120);
    EXPECT_NEAR(sun->transform().localPosition().y, y - 4.0f, 0.05f);
}

TEST_F(LookLevel, OutsideTheDuelTheSunIsGone) {
    Load(GameMode::Campaign);
    const auto* sun =
        e.FindObjectOfType<PlacedParallaxLayers>()->PlacedSky()->transform().Find("Sky/Duel sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_FALSE(sun->gameObject().activeSelf());
}

TEST_F(LookLevel, ALevelEventsBloomReachesTheLevelsBloom) {
    Load(GameMode::Campaign);
    ColorShiftController* shift = ColorShiftController::Instance();
    ASSERT_NE(shift, nullptr);
    ASSERT_NE(shift->bloomEffect.get(), nullptr);
    ASSERT_FALSE(shift->bloomEffect->enabled()) << "the arena has no bloom of its own";
    LevelEventAction event;
    event.info->levelActionType = LevelEventActionType::ChangeImageEffectsIntensity;
    event.info->value1 = 1.6f;
    event.info->value2 = 0.5f;
    event.Start();
    EXPECT_TRUE(shift->bloomEffect->enabled());
    EXPECT_FLOAT_EQ(shift->bloomEffectM, 1.6f);
    EXPECT_FLOAT_EQ(shift->bloomThresholdM, 0.5f);
}

TEST(LensFlare, ItsAlphaFallsWithDistanceFromItsStartAndItSweepsToAndFro) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& go = e.CreateObject("Flare");
    go.transform().SetLocalPosition({40, 0, 0});
    auto& flare = go.AddComponent<LightFlare>();
    // 1.5 × min((1 − d / 256)², 0.2): 0.3 out to about 141 units, 0 at 256.
    struct Case {
        float d, alpha;
    };
    const Case cases[] = {{0, 0.3f},        {128, 0.3f}, {192, 1.5f * 0.0625f},
                          {224, 1.5f / 64}, {256, 0},    {300, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(flare.AlphaAt(c.d), c.alpha) << c.d;
    // 150 units a second: it turns once past 256 from 40 and comes back.
    float most = 40, least = 40;
    for (int f = 0; f < 60 * 6; ++f) {
        e.Step();
        most = std::max(most, go.transform().localPosition().x);
        least = std::min(least, go.transform().localPosition().x);
    }
    EXPECT_NEAR(most, 40 + 256, 2.6f);
    EXPECT_NEAR(least, 40 - 256, 2.6f) << "and past its start the other way";
    EXPECT_FLOAT_EQ(flare.startX, 40.0f);
}

TEST_F(LookLevel, TheDesertsSkyHasALensFlareSweepingHighInIt) {
    GameModeController::SetGameMode(GameMode::Campaign);
    e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
    level_test::SetUpLevelEngine(e);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/21_sandstorm.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
    ASSERT_EQ(Map::GetMapData()->theme, LevelTheme::Desert);
    const auto* flare =
        e.FindObjectOfType<PlacedParallaxLayers>()->PlacedSky()->transform().Find("Sky/Lens flare");
    ASSERT_NE(flare, nullptr);
    const float x = flare->localPosition().x;
    e.StepFrames(60);
    EXPECT_NEAR(flare->localPosition().x, x + 150, 3.0f);
}

}  // namespace
