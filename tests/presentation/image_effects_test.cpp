// The image effects on a camera, run by the recording renderer: which pictures
// they draw into which, at what sizes, and the parameters their materials
// carry at each draw. (tests/gl/image_effects_gl_test.cpp checks the pixels.)

#include <gtest/gtest.h>

#include "effects/image/heat_haze.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "persistence/view_options_source.hpp"
#include "presentation/camera/view_options.hpp"
#include "presentation/image/image_effects.hpp"

namespace {

using Kind = engine::RecordedBlit::Kind;

// Kept outside the test so that the options source, a lambda without captures, can read its
// current value at each call.
int g_level = 2;

class ImageEffects : public ::testing::Test {
  protected:
    engine::Engine e;
    engine::Engine::Scope scope{e};
    engine::NullBackend* backend = nullptr;
    engine::Camera* camera = nullptr;

    ImageEffects() {
        auto b = std::make_unique<engine::NullBackend>(1280, 720);
        // Taken before b is moved into the renderer, which then owns the backend; the tests read
        // its record through this pointer.
        backend = b.get();
        e.AddService(std::make_unique<engine::Renderer>(std::move(b)));
        auto& go = e.CreateObject("Camera");
        go.transform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<engine::Camera>();
    }
    // The record is replaced at each step, so a test must look again after stepping: four blits in
    // one frame can be none in the next.
    const std::vector<engine::RecordedBlit>& Blits() const { return backend->blits(); }
};

TEST_F(ImageEffects, EachEffectReadsThePreviousOnesPictureInComponentOrder) {
    auto& grey = camera->gameObject().AddComponent<PostProcessDepthGrayscale>();
    engine::ImageMaterial greyMat(engine::ImageShader::Grayscale);
    grey.mat = &greyMat;
    auto& lines = camera->gameObject().AddComponent<InterferenceEffect>();
    e.Step();
    const auto& b = Blits();
    // Two effects make four blits: the copy out of the camera's pass, one for each effect, and the
    // plain draw back over the pass.
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].kind, Kind::CopyPass);
    EXPECT_EQ(b[1].shader, engine::ImageShader::Grayscale);
    EXPECT_EQ(b[2].shader, engine::ImageShader::Interference);
    // A target's colour texture is recorded under the target's name with " colour" added, so this
    // match proves that the second effect reads what the first one wrote.
    EXPECT_EQ(b[2].source, b[1].destination + " colour") << "the lines read the grey picture";
    EXPECT_EQ(b[3].kind, Kind::BackOverPass);
    EXPECT_FALSE(b[3].hasMaterial);
    for (const auto& blit : b) {
        EXPECT_EQ(blit.width, 1280);
        EXPECT_EQ(blit.height, 720);
    }

    // A disabled effect is passed over; with none left the picture is not copied.
    lines.SetEnabled(false);
    grey.SetEnabled(false);
    e.Step();
    EXPECT_TRUE(Blits().empty());
}

TEST_F(ImageEffects,
       TheInterferenceSetsItsBandsAndRollsItsOffsetWithinFiftyAndOneHundredFiftyThousand) {
    auto& lines = camera->gameObject().AddComponent<InterferenceEffect>();
    lines.bandThickness = -3;
    e.Step(0.25f);
    // Blit 0 is the copy out of the pass, so the first effect's own draw, with the material as it
    // stood then, is at index 1.
    const engine::ImageMaterial& m = Blits().at(1).material;
    EXPECT_FLOAT_EQ(m.GetFloat("_Speed"), -30.0f);
    // A quarter of a second at -30 a second moves the offset by -7.5, from 100,000 to 99,992.5.
    EXPECT_FLOAT_EQ(m.GetFloat("_Offset"), 100000.0f - 7.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Intensity"), 0.15f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Spacing"), 6.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_BandThickness"), 0.0f) << "a negative thickness becomes 0";
    EXPECT_EQ(lines.bandThickness, 0) << "and is kept";
    e.Step(0.25f);
    EXPECT_EQ(lines.bandThickness, 0);

    // At -30 a second from 100,000 the offset falls below 50,000 after 1666.7 s
    // and jumps up by 50,000.
    for (int k = 2; k < 6666; ++k) e.Step(0.25f);
    // The two steps above and the 6664 of the loop make 6666, and 6666 × 7.5 is 49,995. Each value
    // on the way is a multiple of 0.5, which a float holds exactly at this size, so no rounding
    // error builds up.
    EXPECT_FLOAT_EQ(lines.offset, 100000.0f - 6666 * 7.5f);  // 50,005
    e.Step(0.25f);
    // One more step would give 49,997.5; the jump is made within that same frame, so the offset is
    // not left below 50,000.
    EXPECT_FLOAT_EQ(lines.offset, 100000.0f - 6667 * 7.5f + 50000.0f);  // 99,997.5
}

TEST_F(ImageEffects, TheMouthDistortionStepsByTheScreenRoundedUpToPowersOfTwo) {
    camera->gameObject().AddComponent<AssMouthDistortionEffect>();
    struct Case {
        int w, h;
        float pixelWidth, pixelHeight;
    } cases[] = {{1920, 1080, 2048, 2048}, {1280, 720, 2048, 1024}, {2048, 1024, 2048, 1024}};
    // 1080 is just over 1024 and so goes up to 2048, while 720 goes to 1024. The last case shows
    // that a size already a power of two stays as it is.
    for (const Case& c : cases) {
        // The new size must be set before the step, since the effect works out its pixel sizes as
        // that frame is drawn.
        backend->SetScreenSize(c.w, c.h);
        e.Step();
        const engine::ImageMaterial& m = Blits().at(1).material;
        EXPECT_EQ(m.GetFloat("_PixelWidth"), c.pixelWidth) << c.w << "x" << c.h;
        EXPECT_EQ(m.GetFloat("_PixelHeight"), c.pixelHeight) << c.w << "x" << c.h;
    }
    EXPECT_EQ(AssMouthDistortionEffect::Instance(),
              camera->GetComponent<AssMouthDistortionEffect>());
}

TEST_F(ImageEffects, TheSelectiveColourGoesThroughACopyAndItsMaterialGoesWhenDisabled) {
    auto& cc = camera->gameObject().AddComponent<ColorCorrectionKavox>();
    cc.selectiveFromColor = {1, 0, 0, 1};
    cc.selectiveToColor = {0, 0, 1, 1};
    cc.depthCutOff = 0.25f;
    e.Step();
    const auto& b = Blits();
    ASSERT_EQ(b.size(), 4u);  // out of the pass, into the copy, through the material, back
    EXPECT_FALSE(b[1].hasMaterial);
    // The material reads the plain copy made just before it, not the picture that came out of the
    // pass.
    EXPECT_EQ(b[2].source, b[1].destination + " colour");
    EXPECT_EQ(b[2].shader, engine::ImageShader::SelectiveColor);
    EXPECT_EQ(b[2].material.GetVector("selColor"), (engine::Vector4{1, 0, 0, 1}));
    EXPECT_EQ(b[2].material.GetVector("targetColor"), (engine::Vector4{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(b[2].material.GetFloat("depthCutOff"), 0.25f);
    cc.SetEnabled(false);
    // The material is gone as soon as the effect is disabled, with no frame in between, and
    // enabling it makes one available again at once.
    EXPECT_EQ(cc.selectiveCcMaterial(), nullptr);
    cc.SetEnabled(true);
    EXPECT_NE(cc.selectiveCcMaterial(), nullptr);
}

TEST_F(ImageEffects, TheOilBlursAtAQuarterSizeWithOffsetsScaledByTheScreensHeight) {
    auto& water = e.CreateObject("Water camera").AddComponent<engine::Camera>();
    // This size is the divisor in the blur offsets checked below, so changing it changes what they
    // should be.
    water.SetOrthographicSize(120.0f);
    auto& oil = camera->gameObject().AddComponent<OilController>();
    oil.waterCamera = engine::Ref<engine::Camera>(water);
    e.Step();
    ASSERT_NE(oil._oilTexture, nullptr);
    EXPECT_EQ(oil._oilTexture->name, "OilRenderTexture");
    EXPECT_EQ(water.targetTexture(), oil._oilTexture);

    const auto& b = Blits();
    // out of the pass, the down-sample, three passes, the copy out, back
    ASSERT_EQ(b.size(), 7u);
    // The ratio of the screen's height to 1080 is squared: 720 lines give (2/3)², about 0.444.
    const float lines = (720.0f / 1080.0f) * (720.0f / 1080.0f);
    // Blits 1 to 4 are the down-sample and the three blur passes, each a quarter of the screen's
    // width and height: 1280 / 4 = 320 and 720 / 4 = 180.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(b[i].width, 320) << i;
        EXPECT_EQ(b[i].height, 180) << i;
        EXPECT_EQ(b[i].shader, engine::ImageShader::Blur) << i;
    }
    // The down-sample steps by one pixel of the full screen and, unlike the passes after it, is
    // not scaled by the height.
    EXPECT_EQ(b[1].material.GetVector("_BlurOffsets"),
              (engine::Vector4{1.0f / 1280, 1.0f / 720, 0, 0}));
    for (int i = 0; i < 3; ++i) {
        // The passes widen slightly: 0.5, then 0.505, then 0.51. For the first, x is 0.5 / 1280 ×
        // 0.444, about 0.000174.
        const float off = i * 0.6f / 120.0f + 0.5f;
        const engine::Vector4 got = b[2 + i].material.GetVector("_BlurOffsets");
        EXPECT_FLOAT_EQ(got.x, off / 1280 * lines) << i;
        EXPECT_FLOAT_EQ(got.y, off / 720 * lines) << i;
        EXPECT_EQ(b[2 + i].source, b[1 + i].destination + " colour") << "each pass reads the last";
    }
    // The last copy brings the quarter-size result back to the full width without a material.
    EXPECT_EQ(b[5].width, 1280);
    EXPECT_FALSE(b[5].hasMaterial);
}

// The rift's camera carries the haze; a post-effects level below 1 leaves it
// off for the scene.
TEST_F(ImageEffects, TheHazeDrawsThroughItsShaderOnlyWithPostEffects) {
    ViewOptions::SetSource([] {
        ViewOptions o;
        o.cameraPostFXLevel = g_level;
        return o;
    });
    for (int level : {2, 0}) {
        // Set before the camera is dressed, so that both the dressing and the frame after it see
        // this round's level.
        g_level = level;
        auto& go = e.CreateObject("Hell camera");
        auto& cam = go.AddComponent<engine::Camera>();
        // With the fixture's own camera off, the hazes counted are those of the camera made in
        // this round.
        camera->SetEnabled(false);
        heat_haze::Dress(go);
        e.Step();
        std::size_t hazes = 0;
        for (const auto& blit : Blits())
            if (blit.hasMaterial && blit.shader == engine::ImageShader::HeatHaze) ++hazes;
        EXPECT_EQ(hazes, level >= 1 ? 1u : 0u) << level;
        // The camera is removed and a frame run before the next round, so that a haze from level 2
        // cannot be counted at level 0.
        engine::Destroy(go);
        e.Step();
        (void)cam;
    }
    // The checks above are all EXPECTs, which do not leave the test, so this is reached even when
    // one fails. An ASSERT in the loop could skip it and leave the test's own options source in
    // place.
    view_options_source::Install();
}

}  // namespace
