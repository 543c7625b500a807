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

// Pixels near a colour in a box of screen pixels (top-left origin).
int CountNear(const engine::Image& img, engine::Rect box, Color32 want, int tolerance) {
    int n = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
            Color32 c = img.At(x, y);
            if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
                std::abs(c.b - want.b) <= tolerance)
                ++n;
        }
    return n;
}

}  // namespace

TEST(InterfaceScreenshot, ShowsTheCanvasTextAndTheDebugWindow) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    const auto shot = tmp / "shot.png";
    const std::string cmd = std::string(KAVOX_BINARY_DIR) +
                            "/src/app/kavox --scene TestScene --headless --renderer gl --frames 3" +
                            " --data-dir '" + tmp.path().string() + "' --screenshot '" +
                            shot.string() + "'" + " > '" + (tmp / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    engine::Image img = engine::ReadPng(shot);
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
