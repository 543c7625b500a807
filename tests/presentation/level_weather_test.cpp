// Shipped levels played headless as the game loads them: each shows its
// theme's backdrop; the tower is a rainy night from its start; the valley's
// storm trigger brings rain over two seconds and night; the rift rains red
// under hell's lightning; a level drawn too slowly turns the post effects off.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../map/level_fixture.hpp"
#include "effects/image/heat_haze.hpp"
#include "engine/anim/animation.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/level_file.hpp"
#include "persistence/view_options_source.hpp"
#include "presentation/animation_players.hpp"
#include "presentation/backdrop/hell_portal_lightning.hpp"
#include "presentation/backdrop/parallax_generator.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/view_options.hpp"
#include "presentation/lighting_camera.hpp"
#include "presentation/weather/lightning.hpp"
#include "presentation/weather/rain_emitter.hpp"
#include "presentation/weather/sun_controller.hpp"
#include "presentation/weather/weather_controller.hpp"
#include "test_support.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

struct ShippedLevel : ::testing::Test {
    engine::Engine e;
    engine::Engine::Scope scope{e};

    void Load(const std::string& file) {
        e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(e);
        LevelSelectionController::LoadFromMapData(
            LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/" + file));
        e.LoadScene(LevelSceneLayout::kName);
        e.Step();
    }
    void Seconds(float s) { e.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    int Emitted(const char* layer) {
        engine::GameObject* go = e.Find(layer);
        auto* rain = go ? go->GetComponent<RainEmitter>() : nullptr;
        return rain ? rain->Emitted() : -1;
    }
    void Fire(const std::string& name) {
        TriggerManager* m = TriggerManager::Instance();
        ASSERT_NE(m, nullptr);
        for (const auto& t : m->triggers)
            if (t->info && t->info->name == name) return m->ExecuteTrigger_Networked(*t);
        FAIL() << "no trigger " << name;
    }
};

TEST_F(ShippedLevel, EachLevelShowsItsThemesBackdrop) {
    struct Case {
        const char* file;
        const char* piece;  // a template its generator lays
    };
    for (const Case& c : {Case{"01_first_steps.bytes", "Backdrop Jungle Far 0"},
                          Case{"03_tower.bytes", "Backdrop City building 0"},
                          Case{"04_bunker.bytes", "Backdrop Desert Foliage 10"},
                          Case{"05_valley.bytes", "Backdrop Forest Middle 0"},
                          Case{"07_the_rift.bytes", "Backdrop Hell Far 4"}}) {
        SCOPED_TRACE(c.file);
        engine::Engine other;
        engine::Engine::Scope s(other);
        other.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(other);
        LevelSelectionController::LoadFromMapData(
            LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/") + c.file));
        other.LoadScene(LevelSceneLayout::kName);
        other.Step();
        auto* generator = other.FindObjectOfType<ParallaxGenerator>();
        ASSERT_NE(generator, nullptr);
        EXPECT_GT(generator->Pieces().size(), 20u);
        bool laid = false;
        for (const auto& p : generator->Pieces())
            laid = laid || (p && p->name().rfind(c.piece, 0) == 0);
        EXPECT_TRUE(laid) << c.piece;
    }
}

TEST_F(ShippedLevel, TheTowerIsARainyNightFromItsStart) {
    Load("03_tower.bytes");
    EXPECT_EQ(WeatherController::GetCurrentWeather(), WeatherType::Night);
    EXPECT_EQ(WeatherController::GetCurrentRain(), RainType::Raining);
    Seconds(0.85f);
    EXPECT_FLOAT_EQ(LightingCamera::GetLightingMultiplier(), 1.0f);
    EXPECT_GT(Emitted("Rain white") + Emitted("Rain dark"), 100);
    // Its sun went at once: 999 down, then the last unit.
    ASSERT_NE(SunController::Instance(), nullptr);
    EXPECT_FLOAT_EQ(SunController::Instance()->yOffset, -1000.0f);
    EXPECT_EQ(Emitted("Rain blue"), 0);
    // Its lamps are lit, and the night sky flashes with lightning.
    engine::GameObject* lamp = e.Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->activeSelf());
    auto* sky = e.FindObjectOfType<LightningController>();
    ASSERT_NE(sky, nullptr);
    Seconds(8.0f);
    EXPECT_GT(sky->Strikes(), 0);
}

// The sky is drawn by a camera of its own, behind the main camera, and the
// sky blend draws its size toward 128 in play.
TEST_F(ShippedLevel, TheSkyHasACameraOfItsOwnThatTheSkyBlendSizes) {
    Load("01_first_steps.bytes");
    CameraController* rig = CameraController::Instance();
    ASSERT_NE(rig, nullptr);
    engine::Camera* sky = rig->skyCamera.get();
    engine::Camera* main = rig->mainCamera.get();
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_LT(sky->depth(), main->depth());
    EXPECT_EQ(main->clearFlags(), engine::CameraClearFlags::Nothing);
    engine::GameObject* skyObject = e.Find("Sky");
    ASSERT_NE(skyObject, nullptr);
    EXPECT_TRUE(sky->Shows(skyObject->layer()));
    EXPECT_FALSE(main->Shows(skyObject->layer()));
    auto& backend = e.Service<engine::Renderer>().BackendAs<engine::NullBackend>();
    const auto* sprite = skyObject->GetComponent<engine::SpriteSM>();
    ASSERT_NE(sprite, nullptr);
    e.Step();
    int inSky = 0, inMain = 0;
    for (const auto& d : backend.draws())
        if (d.sortingOrder == sprite->sortingOrder() &&
            d.texture == sprite->sharedMaterial()->mainTexture()) {
            if (d.camera == sky) ++inSky;
            if (d.camera == main) ++inMain;
        }
    EXPECT_EQ(inSky, 1);
    EXPECT_EQ(inMain, 0);

    const float size = main->orthographicSize();
    CameraController::SetVelsarEffectM(0.5f);
    EXPECT_FLOAT_EQ(sky->orthographicSize(), 64.0f + 0.5f * size);
    CameraController::SetVelsarEffectM(0.0f);
    e.Step();
    EXPECT_FLOAT_EQ(sky->orthographicSize(), size);
}

// A moth circles each of the tower's lamps, beating its wings through the
// four cells of its strip or gliding on the first, each on its own speed.
TEST_F(ShippedLevel, TheTowersLampsEachHaveAMothCirclingOutOfStep) {
    Load("03_tower.bytes");
    Seconds(0.85f);
    const auto moths = e.FindObjectsOfType<AnimatedTextureComplicated>();
    std::vector<AnimatedTextureComplicated*> lampMoths;
    for (auto* m : moths)
        if (m->gameObject().name() == "Lamp moth") lampMoths.push_back(m);
    ASSERT_GE(lampMoths.size(), 2u);  // the tower is narrow: two lamps
    std::set<float> speeds;
    for (auto* m : lampMoths) {
        ASSERT_EQ(m->animations.size(), 2u);
        auto* anim = m->GetComponent<engine::Animation>();
        ASSERT_NE(anim, nullptr);
        speeds.insert((*anim)["mothCircle"]->speed);
    }
    EXPECT_EQ(speeds.size(), lampMoths.size()) << "every moth circles at its own speed";

    // Over five seconds a moth shows every column of its strip and leaves its lamp's light.
    AnimatedTextureComplicated& moth = *lampMoths.front();
    auto* sprite = moth.GetComponent<engine::SpriteSM>();
    const float baseX = moth.lowerLeftPixel.x;
    std::set<int> columns;
    float farthest = 0.0f;
    for (int f = 0; f < 300; ++f) {
        e.Step();
        columns.insert(static_cast<int>((sprite->lowerLeftPixel().x - baseX) / 16.0f));
        const engine::Vector3 p = moth.transform().localPosition();
        farthest = std::max(farthest, std::abs(p.x));
        EXPECT_LE(std::abs(p.x), 10.01f);
        EXPECT_LE(std::abs(p.y - 24.0f), 6.01f);
    }
    EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GT(farthest, 9.0f);
}

TEST_F(ShippedLevel, TheTowersNightSkyTwinklesWithStars) {
    Load("03_tower.bytes");
    Seconds(0.85f);  // shown at the end of the night's blend, with the lamps
    engine::GameObject* stars = e.Find("Stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->activeSelf());
    // Over four seconds every star shows at some moment and hides at another;
    // a twinkle lasts two thirds of a second.
    std::vector<int> shown(stars->transform().childCount()), hidden(shown.size());
    for (int f = 0; f < 240; ++f) {
        e.StepFrames(1);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            auto* s = stars->transform()
                          .GetChild(static_cast<int>(i))
                          ->gameObject()
                          .GetComponent<engine::SpriteSM>();
            ASSERT_NE(s, nullptr);
            (s->enabled() ? shown : hidden)[i] += 1;
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_GT(shown[i], 0) << i;
        EXPECT_GT(hidden[i], shown[i]) << i;
    }
}

TEST_F(ShippedLevel, TheValleysStormBringsRainOverTwoSecondsAndNight) {
    Load("05_valley.bytes");
    Seconds(1.0f);
    EXPECT_EQ(WeatherController::GetCurrentWeather(), WeatherType::Day);
    EXPECT_FLOAT_EQ(LightingCamera::GetLightingMultiplier(), 0.0f);
    ASSERT_NE(SunController::Instance(), nullptr);
    EXPECT_FLOAT_EQ(SunController::Instance()->yOffset, 0.0f) << "the sun shines by day";
    EXPECT_EQ(Emitted("Rain storm front"), 0);
    Fire("storm");
    Seconds(0.1f);  // the action runs in the trigger's next frame
    EXPECT_EQ(WeatherController::GetCurrentWeather(), WeatherType::Night);
    EXPECT_EQ(WeatherController::GetCurrentRain(), RainType::Raining);
    Seconds(0.9f);
    EXPECT_NEAR(WeatherController::CurrentRainM(), 0.5f, 0.06f);
    EXPECT_FLOAT_EQ(LightingCamera::GetLightingMultiplier(), 1.0f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(WeatherController::CurrentRainM(), 1.0f);
    EXPECT_GT(Emitted("Rain storm front"), 100);
    // The sun sinks 400 units a second, 1000 out of the sky.
    SunController* sun = SunController::Instance();
    ASSERT_NE(sun, nullptr);
    EXPECT_FLOAT_EQ(sun->targetYOffset, -1000.0f);
    EXPECT_NEAR(sun->yOffset, -400.0f * 2.1f, 8.0f) << "2.1 s since the storm was fired";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(sun->yOffset, -1000.0f);
}

TEST_F(ShippedLevel, TheRiftRainsRedUnderHellsLightning) {
    Load("07_the_rift.bytes");
    Seconds(3.0f);
    EXPECT_EQ(WeatherController::GetCurrentRain(), RainType::Raining);
    EXPECT_GT(Emitted("Rain red"), 50);
    EXPECT_EQ(Emitted("Rain white"), 0);
    auto* hell = e.FindObjectOfType<HellPortalLightning>();
    ASSERT_NE(hell, nullptr);
    Seconds(10.0f);
    EXPECT_GT(hell->Strikes(), 0);
}

}  // namespace

namespace {

int g_kept = 2;

struct SlowMachine : ShippedLevel {
    SlowMachine() {
        g_kept = 2;
        ViewOptions::SetSource([] {
            ViewOptions o;
            o.cameraPostFXLevel = g_kept;
            return o;
        });
        ViewOptions::SetPostFXStore([](std::int32_t level) { g_kept = level; });
    }
    ~SlowMachine() override { view_options_source::Install(); }
    static bool Haze() {
        auto* haze = engine::Engine::Current().FindObjectOfType<HeatHaze>();
        return haze && haze->isActiveAndEnabled();
    }
};

}  // namespace

// The rift drawn at 15 frames a second (fewer than 40 in its first two
// seconds) turns the post effects off, so the next level has no heat haze;
// at 60 a second they stay.
TEST_F(SlowMachine, ALevelDrawnTooSlowlyTurnsThePostEffectsOffForTheNext) {
    Load("07_the_rift.bytes");
    ASSERT_TRUE(Haze()) << "the rift shimmers";
    Seconds(2.5f);
    EXPECT_EQ(g_kept, 2) << "sixty frames a second keep them";
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
    for (float t = 0; t < 2.5f; t += 1.0f / 15) e.Step(1.0f / 15);
    EXPECT_EQ(g_kept, 0);
    EXPECT_EQ(CameraController::ScreenPostFXLevel(), 0);
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
    EXPECT_FALSE(Haze()) << "the next level's haze is off";
}
