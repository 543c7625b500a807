// Screen geometry on a 1280 x 720 screen: where world points land in the main
// camera's pixels, the window switch's sizes, a camera that keeps a strip of
// one width on any screen and an object held at a share of the screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/set_resolution_camera.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/screen_fit.hpp"
#include "presentation/window_toggle.hpp"

namespace {

// The main camera at (500, 50) shows 100 units above and below its middle:
// a pixel is 200 / 720 units, the view 355.56 units wide.
class ScreenGeometry : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::NullBackend* backend_ = nullptr;
    engine::Renderer& renderer_ = engine_.AddService([this] {
        auto b = std::make_unique<engine::NullBackend>(1280, 720);
        backend_ = b.get();
        return std::make_unique<engine::Renderer>(std::move(b));
    }());
    engine::Camera* cam_ = nullptr;

    void MainCamera() {
        auto& go = engine_.CreateObject("Main Camera");
        go.SetTag("MainCamera");
        cam_ = &go.AddComponent<engine::Camera>();
        cam_->SetOrthographicSize(100.0f);
        go.transform().SetPosition({500, 50, -10});
        engine_.StepFrames(1);
    }
    static constexpr float kPixel = 200.0f / 720.0f;
};

TEST_F(ScreenGeometry, WithoutACameraTheQuestionsAnswerNothing) {
    bool w = true, h = true;
    EXPECT_FALSE(SetResolutionCamera::IsBelowScreen({0, -1000, 0}));
    EXPECT_EQ(SetResolutionCamera::GetXEdge(1), 0.0f);
    EXPECT_FALSE(SetResolutionCamera::AreBothVisible({0, 0, 0}, {1, 1, 0}, w, h));
    EXPECT_TRUE(w && h) << "the flags are left alone";
    EXPECT_FALSE(SetResolutionCamera::IsItVisible(0, 0));
    EXPECT_FALSE(SetResolutionCamera::IsItSortOfVisible(0, 0));
    EXPECT_FALSE(SetResolutionCamera::IsItSortOfVisible(0, 0, 1000, 1000));
}

// Near the screen counts its buffers in pixels, the short form 64 and 64, and
// the widened screen's own edges lie outside.
TEST_F(ScreenGeometry, NearTheScreenCountsItsBuffersInPixels) {
    MainCamera();
    // The world point under pixel (px, py).
    auto at = [](float px, float py) {
        return engine::Vector2{500.0f + (px - 640.0f) * kPixel, -50.0f + py * kPixel};
    };
    const struct {
        float px, py, bufX, bufY;
        bool near;
    } cases[] = {
        {640, 360, 0, 0, true},        {-27.5f, 360, 28, 28, true},   {-28.5f, 360, 28, 28, false},
        {1307.5f, 360, 28, 28, true},  {1308.5f, 360, 28, 28, false}, {640, 747.5f, 28, 28, true},
        {640, 748.5f, 28, 28, false},  {640, -28.5f, 28, 28, false},  {8.5f, 360, -8, -8, true},
        {7.5f, 360, -8, -8, false},    {0.5f, 360, 0, 0, true},       {-0.5f, 360, 0, 0, false},
        {640, 360, -400, -400, false}, {-80, 360, 64, 64, false},
    };
    for (const auto& c : cases) {
        const engine::Vector2 p = at(c.px, c.py);
        EXPECT_EQ(SetResolutionCamera::IsItSortOfVisible(p.x, p.y, c.bufX, c.bufY), c.near)
            << c.px << ", " << c.py << " with " << c.bufX << ", " << c.bufY;
    }
    // The short form: 64 pixels both ways, whatever the world size of a pixel.
    const struct {
        float px, py;
        bool near;
    } shortForm[] = {{-63.5f, -63.5f, true}, {-64.5f, 360, false}, {1343.5f, 360, true},
                     {1344.5f, 360, false},  {640, 783.5f, true},  {640, 784.5f, false}};
    for (const auto& c : shortForm) {
        const engine::Vector2 p = at(c.px, c.py);
        EXPECT_EQ(SetResolutionCamera::IsItSortOfVisible(p.x, p.y), c.near) << c.px << ", " << c.py;
    }
}

// On screen: 4 pixels of slack at the sides, none above or below.
TEST_F(ScreenGeometry, OnScreenHasFourPixelsAtTheSidesAndNoneAboveOrBelow) {
    MainCamera();
    auto at = [](float px, float py) {
        return engine::Vector2{500.0f + (px - 640.0f) * kPixel, -50.0f + py * kPixel};
    };
    const struct {
        float px, py;
        bool visible;
    } cases[] = {{640, 0, false},     {640, 720, false},     {640, 0.5f, true},
                 {640, 719.5f, true}, {-3, 360, true},       {-4.5f, 360, false},
                 {1283, 360, true},   {1284.5f, 360, false}, {640, -0.5f, false}};
    for (const auto& c : cases) {
        const engine::Vector2 p = at(c.px, c.py);
        EXPECT_EQ(SetResolutionCamera::IsItVisible(p.x, p.y), c.visible) << c.px << ", " << c.py;
    }
}

TEST_F(ScreenGeometry, BelowTheScreenAndItsEdges) {
    MainCamera();
    // The bottom row of pixels is at world y -50.
    EXPECT_TRUE(SetResolutionCamera::IsBelowScreen({500, -50.5f, 0}));
    EXPECT_FALSE(SetResolutionCamera::IsBelowScreen({500, -49.5f, 0}));
    EXPECT_FALSE(SetResolutionCamera::IsBelowScreen({500, 1000, 0}));
    EXPECT_NEAR(SetResolutionCamera::GetXEdge(1), 500.0f + 640.0f * kPixel, 0.01f);
    EXPECT_NEAR(SetResolutionCamera::GetXEdge(3), 500.0f + 640.0f * kPixel, 0.01f);
    EXPECT_NEAR(SetResolutionCamera::GetXEdge(-1), 500.0f - 640.0f * kPixel, 0.01f);
    EXPECT_EQ(SetResolutionCamera::GetXEdge(0), 0.0f);
}

TEST_F(ScreenGeometry, TwoPointsFitWithinTheScreenAndFourPixels) {
    MainCamera();
    const struct {
        float dxPixels, dyPixels;
        bool both, failedWidth, failedHeight;
    } cases[] = {
        {1283, 0, true, false, false},   // within width + 4
        {1285, 0, false, true, true},    // too wide: the height flag is untouched
        {1285, 900, false, true, true},  // width is asked first
        {100, 723, true, false, false},  // within height + 4
        {100, 725, false, false, true},  // too tall
        {-1285, 0, false, true, true},   // either order
    };
    for (const auto& c : cases) {
        bool w = false, h = true;
        const engine::Vector3 a{400, 0, 0};
        const engine::Vector3 b{400 + c.dxPixels * kPixel, c.dyPixels * kPixel, 0};
        EXPECT_EQ(SetResolutionCamera::AreBothVisible(a, b, w, h), c.both) << c.dxPixels;
        EXPECT_EQ(w, c.failedWidth) << c.dxPixels << " " << c.dyPixels;
        EXPECT_EQ(h, c.failedHeight) << c.dxPixels << " " << c.dyPixels;
    }
}

TEST_F(ScreenGeometry, TheWindowSwitchGoesToTwoThirdsAWindowAndBackToFullScreen) {
    // Control and a fresh press of F5, either Control key.
    auto& in = engine_.AddService(std::make_unique<engine::InputSystem>());
    using K = engine::KeyCode;
    auto pressF5 = [&] {
        in.script().KeyDown(K::F5);
        engine_.StepFrames(1);
        const bool asked = WindowToggle::TogglePressed(in);
        engine_.StepFrames(1);
        const bool again = WindowToggle::TogglePressed(in);
        in.script().KeyUp(K::F5);
        engine_.StepFrames(1);
        EXPECT_FALSE(again) << "held, not pressed again";
        return asked;
    };
    EXPECT_FALSE(pressF5());
    in.script().KeyDown(K::RightControl);
    engine_.StepFrames(1);
    EXPECT_TRUE(pressF5());

    using M = WindowToggle::WindowMode;
    EXPECT_EQ(WindowToggle::Toggled({1920, 1080, true}), (M{1280, 720, false}));
    EXPECT_EQ(WindowToggle::Toggled({1000, 563, true}), (M{666, 375, false}));
    EXPECT_EQ(WindowToggle::Toggled({1280, 720, false}), (M{1280, 720, true}));
}

TEST_F(ScreenGeometry, ACameraKeepsAStripOnePointSixUnitsWideOnAnyScreen) {
    EXPECT_NEAR(ResizeForAspectRatio::OrthoSizeFor(1920, 1080), 0.45f, 1e-5f);
    auto& go = engine_.CreateObject("Black camera");
    auto& cam = go.AddComponent<engine::Camera>();
    go.AddComponent<ResizeForAspectRatio>();
    engine_.StepFrames(1);
    EXPECT_NEAR(cam.orthographicSize(), 0.45f, 1e-5f);
    EXPECT_EQ(cam.backgroundColor().r, 0.0f);
    EXPECT_EQ(cam.backgroundColor().b, 0.0f);
    // The screen changes shape (a wide phone): the strip keeps its width.
    backend_->SetScreenSize(2400, 1080);
    engine_.StepFrames(2);
    EXPECT_NEAR(cam.orthographicSize(), 0.8f / (2400.0f / 1080.0f), 1e-5f);
}

TEST_F(ScreenGeometry, AnAnchoredObjectHoldsItsShareOfTheScreen) {
    MainCamera();
    auto& go = engine_.CreateObject("Anchored");
    auto& anchor = go.AddComponent<AnchorObjectToScreen>();
    anchor.anchoredCamera = cam_;
    engine_.StepFrames(1);
    // 5 % of 1280 x 720 is pixel (64, 36): from the lower-left corner (322.2, -50).
    EXPECT_NEAR(go.transform().position().x, 500.0f - 640.0f * kPixel + 64.0f * kPixel, 0.01f);
    EXPECT_NEAR(go.transform().position().y, -40.0f, 0.01f);
    // The camera moves; the object keeps its place on the screen.
    cam_->transform().SetPosition({600, 150, -10});
    anchor.screenXM = 0.5f;
    engine_.StepFrames(1);
    EXPECT_NEAR(go.transform().position().x, 600.0f, 0.01f);
    EXPECT_NEAR(go.transform().position().y, 60.0f, 0.01f);
}

// Without a rig the engine's main camera is looked up once a frame.
TEST_F(ScreenGeometry, WithoutARigTheMainCameraIsLookedUpOnceAFrame) {
    MainCamera();
    engine::Camera* first = cam_;
    EXPECT_EQ(CameraController::MainCam(), first);
    first->gameObject().SetTag("Untagged");
    auto& next = engine_.CreateObject("Next camera");
    next.SetTag("MainCamera");
    auto& second = next.AddComponent<engine::Camera>();
    EXPECT_EQ(CameraController::MainCam(), first) << "the same camera all frame";
    engine_.StepFrames(1);
    EXPECT_EQ(CameraController::MainCam(), &second);
}

}  // namespace
