// The game's own screenshot of its test scene, taken headless with the GL
// renderer, decoded and checked where the scene puts known things.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/test_scene.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "test_support.hpp"

using engine::Color32;
using L = app::TestSceneLayout;

namespace {

// The default window is 960 x 540 showing 180 world units top to bottom: three
// pixels a unit, the camera on the origin.
struct Pixel {
    int x, y;
};
Pixel ToPixel(float wx, float wy) {
    return {static_cast<int>(480 + 3 * wx), static_cast<int>(270 - 3 * wy)};
}

int CountNear(const engine::Image& img, float x0, float y0, float x1, float y1, Color32 want,
              int tolerance) {
    Pixel a = ToPixel(x0, y1), b = ToPixel(x1, y0);
    return testing_support::CountPixelsNear(
        img, engine::Rect(float(a.x), float(a.y), float(b.x - a.x), float(b.y - a.y)), want,
        tolerance);
}

}  // namespace

TEST(Screenshot, ShowsGrassTopTextAndBackgroundWhereTheSceneDrawsThem) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    engine::Image img = testing_support::AppScreenshot(tmp, "--scene TestScene --frames 3");
    ASSERT_EQ(img.width, 960);
    ASSERT_EQ(img.height, 540);

    // The grass band of an earth block: 1 to 4 units under the row's top edge.
    const Color32 grass(0x4c, 0xaf, 0x3a);
    for (float x : {-90.0f, 8.0f, 40.0f}) {
        Pixel p = ToPixel(x, L::kGroundTop - 2.5f);
        EXPECT_EQ(img.At(p.x, p.y), grass) << "grass at world x " << x;
        Pixel soil = ToPixel(x, L::kGroundTop - 12.0f);
        EXPECT_NE(img.At(soil.x, soil.y), grass) << "soil under the grass at world x " << x;
    }
    // The background, away from everything drawn.
    const Color32 sky = Color32::FromColor(L::kBackground);
    for (auto [x, y] :
         {std::pair{-150.0f, -85.0f}, std::pair{150.0f, 85.0f}, std::pair{0.0f, 20.0f}}) {
        Pixel p = ToPixel(x, y);
        EXPECT_EQ(img.At(p.x, p.y), sky) << "background at world " << x << ", " << y;
    }
    // The text: white pixels fill part of its line, and none lie just above it.
    EXPECT_GT(CountNear(img, -60, L::kTextY - 4, 60, L::kTextY + 4, Color32(255, 255, 255), 30),
              400);
    EXPECT_EQ(CountNear(img, -60, L::kTextY + 12, 60, L::kTextY + 20, Color32(255, 255, 255), 30),
              0);
    // The red hero stands on the ground at the right.
    EXPECT_GT(
        CountNear(img, 48, L::kGroundTop, 64, L::kGroundTop + 16, Color32(0xd0, 0x28, 0x28), 8),
        30);
}
