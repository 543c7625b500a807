// "The rift" drawn by the GL backend as its last checkpoint opens the exit
// portal: from the portal's first frame the hell day turns to night over the
// weather's 0.8 s blend (not at once): the darkness ramps from 0 to 1 under
// hell's night tint (212, 172, 153), the grading blends from the hell day's
// lookup to the hell night's and the bloom aims at 2 and 0.2. The frames
// before, at the turn and after it are written to test-output/.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "objects/check_point.hpp"
#include "objects/exit_portal.hpp"
#include "presentation/color_shift.hpp"
#include "presentation/lighting_camera.hpp"
#include "presentation/weather/weather_controller.hpp"

namespace {

using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

struct Means {
    double r = 0, g = 0, b = 0;
};
Means Mean(const Image& img) {
    Means m;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 c = img.At(x, y);
            m.r += c.r;
            m.g += c.g;
            m.b += c.b;
        }
    const double n = static_cast<double>(img.width) * img.height;
    return {m.r / n, m.g / n, m.b / n};
}

TEST(RiftNight, TheExitPortalsFirstFrameTurnsHellsDayToNightOverTheBlend) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/07_the_rift.bytes")));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(180);
    // A hell level starts by day.
    ASSERT_EQ(WeatherController::GetCurrentWeather(), WeatherType::Day);
    ASSERT_EQ(LightingCamera::GetLightingMultiplier(), 0.0f);
    ColorShiftController* grading = ColorShiftController::Instance();
    ASSERT_NE(grading, nullptr);
    EXPECT_EQ(grading->BlendLookup(), "colorMapHellDay");
    const Means day = Mean(gl_test::Shoot(renderer, "rift_day.png"));

    // The last checkpoint taken, as a hero reaching it takes it on every peer.
    for (CheckPoint* c : e.FindObjectsOfType<CheckPoint>())
        if (c->isFinal) c->ActivateInternal();
    int frames = 0;
    while (WeatherController::GetCurrentWeather() != WeatherType::Night && frames < 3) {
        e.Step();
        ++frames;
    }
    ASSERT_NE(HeroLevelExitPortal::instance(), nullptr);
    ASSERT_EQ(WeatherController::GetCurrentWeather(), WeatherType::Night)
        << "the portal's first frame turns it";
    EXPECT_LE(frames, 2);
    // Not at once: the darkness has only begun.
    EXPECT_LT(LightingCamera::GetLightingMultiplier(), 0.05f);
    const Means turn = Mean(gl_test::Shoot(renderer, "rift_night_turn.png"));
    EXPECT_EQ(grading->BaseLookup(), "colorMapHellDay");
    EXPECT_EQ(grading->BlendLookup(), "colorMapHellNight");
    EXPECT_FLOAT_EQ(grading->transitionDuration, 0.8f);
    EXPECT_FLOAT_EQ(grading->targetBloomIntensity, 2.0f);
    EXPECT_FLOAT_EQ(grading->targetBloomThreshold, 0.2f);

    // Halfway through the 0.8 s blend, half dark; at its end, full night in
    // hell's tint.
    e.StepFrames(23);
    EXPECT_NEAR(LightingCamera::GetLightingMultiplier(), 0.5f, 0.03f);
    e.StepFrames(30);
    EXPECT_FLOAT_EQ(LightingCamera::GetLightingMultiplier(), 1.0f);
    const engine::Color tint = LightingCamera::GetLightingColor();
    EXPECT_NEAR(tint.r, 212.0f / 255, 1e-4f);
    EXPECT_NEAR(tint.g, 172.0f / 255, 1e-4f);
    EXPECT_NEAR(tint.b, 153.0f / 255, 1e-4f);
    const Means night = Mean(gl_test::Shoot(renderer, "rift_night.png"));

    // The picture at the turn is still the day's; at night it is darker.
    const auto sum = [](const Means& m) { return m.r + m.g + m.b; };
    EXPECT_NEAR(sum(turn), sum(day), 0.05 * sum(day));
    EXPECT_LT(sum(night), 0.85 * sum(day));
}

}  // namespace
