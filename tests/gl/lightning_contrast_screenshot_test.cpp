// "The night woods" drawn by the GL backend in the frame of a sky strike, with
// the following camera's contrast effect on, and the same frame drawn again
// with it off: the strike's contrast lifts the picture, what is bright the
// most. The frames are written to test-output/ (lightning_contrast_on.png,
// lightning_contrast_off.png).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "presentation/image/level_look_effects.hpp"
#include "presentation/weather/lightning.hpp"

namespace {

using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

TEST(LightningContrastScreenshots, AStrikeLiftsThePictureAndItsContrast) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayLevel(
        e, kWidth, kHeight, KAVOX_SOURCE_DIR "/content/levels/49_the_night_woods.bytes");
    e.StepFrames(5);
    auto* sky = e.FindObjectOfType<LightningController>();
    ASSERT_NE(sky, nullptr);
    ASSERT_TRUE(sky->contrastEnhance);
    int frames = 0;
    while (!sky->lightningOn && frames < 60 * 8) {
        e.StepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(sky->lightningOn);
    ASSERT_TRUE(sky->contrastEnhance->enabled());
    renderer.Render(e);
    const Image on = gl_test::Shoot(renderer, "lightning_contrast_on.png");
    sky->contrastEnhance->SetEnabled(false);
    renderer.Render(e);
    const Image off = gl_test::Shoot(renderer, "lightning_contrast_off.png");
    sky->contrastEnhance->SetEnabled(true);

    // The effect adds to the picture and never takes away: no channel drops,
    // the picture brightens as a whole, and the spread of its brightness (its
    // contrast) grows, the bright parts gaining more than the dark.
    long darkened = 0;
    double sumOn = 0, sumOff = 0, sqOn = 0, sqOff = 0;
    long n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color32 a = on.At(x, y), b = off.At(x, y);
            darkened += a.r + 2 < b.r || a.g + 2 < b.g || a.b + 2 < b.b;
            const double la = (a.r + a.g + a.b) / 3.0, lb = (b.r + b.g + b.b) / 3.0;
            sumOn += la;
            sumOff += lb;
            sqOn += la * la;
            sqOff += lb * lb;
            ++n;
        }
    const double meanOn = sumOn / n, meanOff = sumOff / n;
    const double spreadOn = std::sqrt(sqOn / n - meanOn * meanOn);
    const double spreadOff = std::sqrt(sqOff / n - meanOff * meanOff);
    EXPECT_EQ(darkened, 0) << "nothing darkens";
    EXPECT_GT(meanOn, meanOff + 5.0);
    EXPECT_GT(spreadOn, spreadOff + 2.0) << "the strike's contrast";
}

}  // namespace
