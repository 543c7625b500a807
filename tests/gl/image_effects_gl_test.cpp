// Image effects over a camera's finished picture, drawn by GL into a hidden
// window and read back. Skipped where there is no display.
#include <gtest/gtest.h>

#include "effects/image/heat_haze.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "gl_level_engine.hpp"
#include "presentation/image/image_effects.hpp"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

struct ImageFxGl : ::testing::Test {
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        if (!DisplayAvailable()) GTEST_SKIP() << "no display";
        engine = std::make_unique<Engine>();
        renderer = &gl_test::HiddenGlWindow(*engine, kW, kH);
        Engine::Scope scope(*engine);
        auto& go = engine->CreateObject("Camera");
        go.transform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<Camera>();
        camera->SetOrthographicSize(90);  // one world unit per pixel
        camera->SetBackgroundColor(Color(1, 0, 0, 1));
    }
    void TearDown() override { engine.reset(); }
    Image Frame() {
        engine->Step();
        return renderer->ReadPixels();
    }
};

}  // namespace

// Grey after the colour swap is blue's grey (0.114 x 255 = 29); the other order
// would give red's (76), which the swap then leaves alone.
TEST_F(ImageFxGl, EffectsRunInTheirOrderOnTheCamerasObject) {
    Engine::Scope scope(*engine);
    auto& swap = camera->gameObject().AddComponent<ColorCorrectionKavox>();
    swap.selectiveFromColor = {1, 0, 0, 1};
    swap.selectiveToColor = {0, 0, 1, 1};
    swap.depthCutOff = 0.1f;
    auto& grey = camera->gameObject().AddComponent<PostProcessDepthGrayscale>();
    ImageMaterial greyMat(ImageShader::Grayscale);
    grey.mat = &greyMat;

    Image img = Frame();
    for (int y : {0, kH / 2, kH - 1}) {
        const Color32 c = img.At(kW / 2, y);
        EXPECT_NEAR(c.r, 29, 1) << y;
        EXPECT_NEAR(c.g, 29, 1) << y;
        EXPECT_NEAR(c.b, 29, 1) << y;
    }
    swap.SetEnabled(false);
    img = Frame();
    EXPECT_NEAR(img.At(kW / 2, kH / 2).r, 76, 1);
    grey.SetEnabled(false);
    img = Frame();
    EXPECT_EQ(img.At(kW / 2, kH / 2), Color32(255, 0, 0, 255)) << "no effect, no change";
}

// Spacing 6 and bands of 2: of every 8 rows, counted up from the bottom of the
// picture plus the offset, the first 2 darken by the intensity.
TEST_F(ImageFxGl, TheInterferenceDarkensTwoRowsInEveryEight) {
    Engine::Scope scope(*engine);
    camera->SetBackgroundColor(Color(1, 1, 1, 1));
    auto& lines = camera->gameObject().AddComponent<InterferenceEffect>();
    lines.intensity = 0.5f;
    lines.speed = 0.0f;
    lines.offset = 100003.0f;  // 3 rows on from a multiple of 8
    const Image img = Frame();
    for (int fromBottom = 0; fromBottom < 24; ++fromBottom) {
        const bool band = (fromBottom + 3) % 8 < 2;
        EXPECT_NEAR(img.At(10, kH - 1 - fromBottom).g, band ? 128 : 255, 1) << fromBottom;
    }
}

// The haze leaves the upper half as it is and warms the lower, most a quarter
// of the way up.
TEST_F(ImageFxGl, TheHeatHazeWarmsOnlyTheLowerHalf) {
    Engine::Scope scope(*engine);
    camera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1));
    heat_haze::Dress(camera->gameObject());
    const Image img = Frame();
    const int grey = 51;
    EXPECT_NEAR(img.At(kW / 2, kH / 4).r, grey, 1) << "upper half";
    EXPECT_NEAR(img.At(kW / 2, kH / 2 - 2).r, grey, 1) << "the middle";
    const Color32 quarter = img.At(kW / 2, kH - 1 - kH / 4);
    EXPECT_NEAR(quarter.r, grey + 25, 2) << "0.1 more red at full strength";
    EXPECT_NEAR(quarter.g, grey + 10, 2);
    EXPECT_NEAR(quarter.b, grey, 1);
}

// Only the camera's own viewport goes through its effects.
TEST_F(ImageFxGl, AnEffectStaysInsideItsCamerasViewport) {
    Engine::Scope scope(*engine);
    camera->SetRect({0, 0, 0.5f, 1});
    auto& other = engine->CreateObject("Right").AddComponent<Camera>();
    other.transform().SetPosition({0, 0, -10});
    other.SetRect({0.5f, 0, 0.5f, 1});
    other.SetBackgroundColor(Color(0, 1, 0, 1));
    auto& grey = camera->gameObject().AddComponent<PostProcessDepthGrayscale>();
    ImageMaterial greyMat(ImageShader::Grayscale);
    grey.mat = &greyMat;
    const Image img = Frame();
    EXPECT_NEAR(img.At(10, kH / 2).r, 76, 1);
    EXPECT_NEAR(img.At(10, kH / 2).g, 76, 1);
    EXPECT_EQ(img.At(kW - 10, kH / 2), Color32(0, 255, 0, 255));
}
