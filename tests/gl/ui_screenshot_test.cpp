// The game's screenshot of its test scene with the interface on: the canvas
// text (with its markup colour and shadow) and the debug window must show.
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
int CountNear(const engine::Image& img, engine::Rect box, Color32 want, int tolerance) {
    return testing_support::CountPixelsNear(img, box, want, tolerance);
}
}  // namespace

TEST(InterfaceScreenshot, ShowsTheCanvasTextAndTheDebugWindow) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    engine::Image img = testing_support::AppScreenshot(tmp, "--scene TestScene --frames 3");
    ASSERT_EQ(img.width, 960);
    ASSERT_EQ(img.height, 540);

    // The canvas is 960 x 540 pixels for 1280 x 720 units: 0.75 pixels a unit.
    const float k = 0.75f;
    const engine::Rect text(L::kCanvasTextRect.x * k, L::kCanvasTextRect.y * k,
                            L::kCanvasTextRect.width * k, L::kCanvasTextRect.height * k);
    const Color32 yellow = Color32::FromColor(L::kCanvasTextColor);
    EXPECT_GT(CountNear(img, text, yellow, 12), 300) << "the text in its own colour";
    EXPECT_GT(CountNear(img, text, Color32(0xff, 0x50, 0x40), 12), 150) << "the marked-up word";
    EXPECT_GT(CountNear(img, text, Color32(0, 0, 0), 8), 100) << "the shadow";
    // Nothing of it strays above its rectangle or into the world's text line.
    EXPECT_EQ(CountNear(img, {0, 0, 400, text.y - 2}, yellow, 12), 0);

    // The debug window: a title bar, a dark body and light text inside it.
    const engine::Rect w = L::kDebugWindowRect;
    const engine::Rect body(w.x + 10, w.yMax() - 40, w.width - 20, 30);  // below the controls
    EXPECT_GT(CountNear(img, body, Color32(15, 15, 16), 8), body.width * body.height * 0.9f);
    EXPECT_GT(CountNear(img, {w.x, w.y, w.width, 60}, Color32(255, 255, 255), 40), 40)
        << "the title and the frame count";
    // Outside the window the background shows.
    const Color32 sky = Color32::FromColor(L::kBackground);
    EXPECT_EQ(img.At(static_cast<int>(w.x) - 5, static_cast<int>(w.yMax()) - 5), sky);
}
