// Screen anchors: a share of the way to an edge, and the bottom corners of the
// view (the left anchor at the left corner, the right one at the right).
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "hud/screen_anchors.hpp"

namespace {

// Checks two ways of placing things against the view. ScreenPoint is plain arithmetic on a
// direction, a percentage and a screen size, so it needs no engine: 90 percent up from the centre
// of 720 is 360 + 0.9 x 360 = 684, and to the left 640 - 0.9 x 640 = 64. ClampToScreenSide works
// on a live object, so its test builds a camera and a renderer and steps a frame for each anchor.
TEST(EdgeOfScreen, NinetyPercentOfTheWayFromTheCentre) {
    struct Case {
        DirectionEnum d;
        float x, y;
        bool placed;
    } cases[] = {{DirectionEnum::Up, 640, 684, true},
                 {DirectionEnum::Down, 640, 36, true},
                 {DirectionEnum::Left, 64, 360, true},
                 {DirectionEnum::Right, 1216, 360, true},
                 {DirectionEnum::Any, 0, 0, false}};
    for (const Case& c : cases) {
        // Starts true, so the false expected for Any has to be written by the call.
        bool placed = true;
        const engine::Vector3 p =
            PositionAtEdgeOfScreen::ScreenPoint(c.d, 90, 1280, 720, 10, placed);
        EXPECT_EQ(placed, c.placed) << static_cast<int>(c.d);
        // Without a placement the point has no meaning and is not compared.
        if (!placed) continue;
        EXPECT_FLOAT_EQ(p.x, c.x) << static_cast<int>(c.d);
        EXPECT_FLOAT_EQ(p.y, c.y) << static_cast<int>(c.d);
        EXPECT_FLOAT_EQ(p.z, 10);
    }
}

TEST(ClampToSide, EachBottomAnchorPinsToItsOwnCorner) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    e.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    auto& camGo = e.CreateObject("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({500, 300, -10});
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(128);
    // The orthographic size is half the height, so half the width is 128 x 16 / 9, about 227.6,
    // and the corners lie near x = 272.4 and 727.6.
    const float halfW = 128.0f * 1280.0f / 720.0f;
    struct Case {
        ClampToScreenSide::Anchor anchor;
        float x;
    } cases[] = {{ClampToScreenSide::Anchor::BottomLeft, 500 - halfW},
                 {ClampToScreenSide::Anchor::BottomRight, 500 + halfW},
                 {ClampToScreenSide::Anchor::Bottom, 520}};
    for (const Case& c : cases) {
        auto& go = e.CreateObject("Pinned");
        // Starts away from both corners and at a depth unlike the camera's, so that a kept x of
        // 520 for Bottom, and a kept z of 3, can be told apart from values taken from the camera.
        go.transform().SetPosition({520, 400, 3});
        go.AddComponent<ClampToScreenSide>().anchor = c.anchor;
        e.Step();
        const engine::Vector3 p = go.transform().position();
        EXPECT_NEAR(p.x, c.x, 0.01f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(p.y, 300 - 128, 0.01f);
        EXPECT_FLOAT_EQ(p.z, 3);
    }
}

}  // namespace
