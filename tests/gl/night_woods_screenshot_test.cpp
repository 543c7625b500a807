// "The night woods" drawn by the GL backend: a dark, rainy forest night, and
// the frame after a lightning flash, in which the screen is washed cold and
// the pines against the sky show their lightning look; and the light a
// player's hero carries lifting the night around him. The frames are written
// to test-output/ (night_woods_dark.png, night_woods_lightning.png,
// night_woods_hero_light.png, night_woods_hero_unlit.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/lighting_camera.hpp"
#include "presentation/weather/lightning.hpp"
#include "units/character_controller.hpp"

namespace {

using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

// Mean of red, green and blue over a band of rows, row 0 at the top.
double Brightness(const Image& img, int y0, int y1) {
    long sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 c = img.At(x, y);
            sum += c.r + c.g + c.b;
        }
    return static_cast<double>(sum) / (3.0 * (y1 - y0) * img.width);
}

TEST(NightWoodsScreenshots, TheStormsLightningLightsTheNightForest) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayLevel(
        e, kWidth, kHeight, KAVOX_SOURCE_DIR "/content/levels/49_the_night_woods.bytes");
    e.StepFrames(90);  // the night has set in; no flash before 2 s
    ASSERT_EQ(LightningFlashController::Flashes(), 0);
    const Image dark = gl_test::Shoot(renderer, "night_woods_dark.png");
    int frames = 0;
    while (LightningFlashController::Flashes() == 0 && frames < 120) {
        e.StepFrames(1);
        ++frames;
    }
    ASSERT_EQ(LightningFlashController::Flashes(), 1);
    EXPECT_NEAR(90 + frames, 121, 2) << "the first flash comes after 2 s";
    e.StepFrames(1);  // drawn in the frame after the flash
    const Image lit = gl_test::Shoot(renderer, "night_woods_lightning.png");
    // The night sky and backdrop are dark; the flash lifts them well up.
    const double before = Brightness(dark, 0, kHeight / 2);
    const double during = Brightness(lit, 0, kHeight / 2);
    EXPECT_LT(before, 60.0);
    EXPECT_GT(during, before + 25.0);
}

// Mean of red, green and blue over the square of half-side `r` pixels around
// (x, y), clipped to the picture.
double BrightnessAround(const Image& img, int x, int y, int r) {
    long sum = 0, n = 0;
    for (int py = std::max(0, y - r); py < std::min(img.height, y + r); ++py)
        for (int px = std::max(0, x - r); px < std::min(img.width, x + r); ++px) {
            const engine::Color32 c = img.At(px, py);
            sum += c.r + c.g + c.b;
            ++n;
        }
    return n ? static_cast<double>(sum) / (3.0 * n) : 0.0;
}

TEST(NightWoodsScreenshots, TheHerosLightLiftsTheNightAroundHim) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayLevel(
        e, kWidth, kHeight, KAVOX_SOURCE_DIR "/content/levels/49_the_night_woods.bytes");
    e.StepFrames(90);  // the night has set in, before the first flash
    ASSERT_EQ(LightningFlashController::Flashes(), 0);
    ASSERT_GT(LightingCamera::GetLightingMultiplier(), 0.5f) << "a dark night";
    Player* player = HeroController::GetPlayer(0);
    ASSERT_TRUE(player && player->character);
    engine::GameObject* light = nullptr;
    engine::Transform& hero = player->character->transform();
    for (int i = 0; i < hero.childCount() && !light; ++i)
        if (hero.GetChild(i)->gameObject().layer() == LightingCamera::kLightsLayer)
            light = &hero.GetChild(i)->gameObject();
    ASSERT_NE(light, nullptr) << "the hero carries a light";
    // The lights' own picture (white where unlit) and the finished one, each
    // with the hero's light and without it.
    LightingCamera* lighting = LightingCamera::Instance();
    ASSERT_TRUE(lighting && lighting->thisCamera && lighting->thisCamera->targetTexture());
    const auto shoot = [&](const char* name) {
        return std::pair{gl_test::Shoot(renderer, name),
                         renderer.ReadPixels(lighting->thisCamera->targetTexture())};
    };
    const auto [lit, litMask] = shoot("night_woods_hero_light.png");
    const gl_test::View view = gl_test::Now(lit);
    const engine::Vector3 at = light->transform().position();
    const int x = view.X(at.x), y = view.Y(at.y), r = static_cast<int>(24.0f * view.ppu);
    light->SetActive(false);
    e.StepFrames(1);
    const auto [unlit, unlitMask] = shoot("night_woods_hero_unlit.png");
    // The light's picture is its own kind of picture: the size of the screen
    // over its down-sampling, so its points are found by proportion.
    const auto maskAt = [&](const Image& m) {
        return BrightnessAround(m, x * m.width / lit.width, y * m.height / lit.height,
                                std::max(1, r * m.width / lit.width / 2));
    };
    EXPECT_LT(maskAt(litMask), maskAt(unlitMask) - 30.0)
        << "the light's pool over the hero: " << maskAt(litMask) << " against "
        << maskAt(unlitMask);
    const double with = BrightnessAround(lit, x, y, r), without = BrightnessAround(unlit, x, y, r);
    EXPECT_GT(with, without + 2.0)
        << "around the hero: " << with << " lit, " << without << " unlit";
}

}  // namespace
