// "The night woods" drawn by the GL backend: a dark, rainy forest night, and
// the frame after a lightning flash, in which the screen is washed cold and
// the pines against the sky show their lightning look. The frames are written
// to test-output/ (night_woods_dark.png, night_woods_lightning.png).

#include <gtest/gtest.h>

#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "presentation/weather/lightning.hpp"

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

}  // namespace
