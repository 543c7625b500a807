// The circle fade over a running level as the game draws it: a black cover
// with a round hole on the middle of the view that closes in, leaving what is
// inside the hole as bright as it was, until the view is wholly black. The
// pictures are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/game_app.hpp"
#include "app/game_flow_setup.hpp"
#include "engine/engine.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "flow/fader.hpp"
#include "gl_game.hpp"
#include "map/level_scene.hpp"
#include "test_support.hpp"

namespace {

// Brightness summed over the pixels nearer the middle than `inner`, and the
// count of pixels farther than `outer` that are not black.
struct Rings {
    double insideBrightness = 0.0;
    long insidePixels = 0;
    long outsideLit = 0;
    long outsidePixels = 0;
};

Rings RingsOf(const engine::Image& img, double inner, double outer) {
    Rings r;
    const double cx = img.width / 2.0, cy = img.height / 2.0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const engine::Color32 p = img.At(x, y);
            const int sum = p.r + p.g + p.b;
            if (d < inner) {
                r.insideBrightness += sum;
                ++r.insidePixels;
            } else if (d > outer) {
                r.outsideLit += sum > 6;
                ++r.outsidePixels;
            }
        }
    return r;
}

TEST(FaderScreenshot, TheCircleFadeClosesARoundHoleOnTheMiddleOfTheView) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    app::GameApp game(gl_test::FirstLevelOptions(tmp));
    engine::Engine& e = game.engine();
    ASSERT_TRUE(gl_test::StepIntoTheLevel(e));

    engine::Engine::Scope scope(e);
    const engine::Image before = gl_test::Picture(e, "fader_circle_before.png");
    const double halfDiagonal = 0.5 * std::hypot(before.width, before.height);

    ASSERT_NE(Fader::Instance(), nullptr);
    Fader::Fade(2.0f, false);
    // The cover's scale by hand: each frame the counter gains dt x 2 x 1.5 and
    // the scale moves towards 1 by dt x counter of the way.
    const double dt = 1.0 / 60.0;
    double counter = 0.0, scale = 100.0;
    auto steps = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            e.Step();
            counter += dt * 2.0 * 1.5;
            if (scale >= 1.2) scale += (1.0 - scale) * std::clamp(dt * counter, 0.0, 1.0);
        }
    };
    steps(41);
    ASSERT_NEAR(scale, 50.0, 2.0) << "the hand-worked scale after 41 frames";
    EXPECT_NEAR(Fader::Instance()->scale, scale, 0.05);

    // At scale s the hole's radius is s / 100 of the half diagonal: at 100 it
    // reaches the corners.
    const double radius = scale / 100.0 * halfDiagonal;
    const engine::Image half = gl_test::Picture(e, "fader_circle_half.png");
    const Rings was = RingsOf(before, radius - 4.0, radius + 4.0);
    const Rings now = RingsOf(half, radius - 4.0, radius + 4.0);
    ASSERT_GT(was.insideBrightness, 0.0);
    EXPECT_EQ(now.outsideLit, 0) << "outside the hole the cover is black, of " << now.outsidePixels;
    EXPECT_GT(was.outsideLit, now.outsidePixels / 4) << "the level was lit where the cover is";
    // The cover keeps its full alpha: inside the hole the level is as bright
    // as before (the level moves a little meanwhile), not darkened.
    EXPECT_GT(now.insideBrightness / was.insideBrightness, 0.85);

    // Closed below 1.2, the cover goes to the plain black sheet: no hole left.
    steps(100);
    ASSERT_LT(scale, 1.2);
    const engine::Image closed = gl_test::Picture(e, "fader_circle_closed.png");
    const Rings shut = RingsOf(closed, 0.0, -1.0);
    EXPECT_EQ(shut.outsideLit, 0) << "the whole view is black";
}

}  // namespace
