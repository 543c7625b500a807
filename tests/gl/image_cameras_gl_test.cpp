// The displacement camera's image bending the finished picture through the
// refraction, drawn by GL into a hidden window and read back, alone and in a
// shipped level. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/image/image_cameras.hpp"
#include "presentation/image/image_effects.hpp"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

struct ImageCamerasGl : ::testing::Test {
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;

    void SetUp() override {
        if (!DisplayAvailable()) GTEST_SKIP() << "no display";
        engine = std::make_unique<Engine>();
        renderer = &gl_test::HiddenGlWindow(*engine, kW, kH);
    }
    void TearDown() override { engine.reset(); }
    SpriteSM& Patch(const char* name, Rect box, Color colour, int layer) {
        auto mat = std::make_shared<Material>(ShaderKind::UnlitTexture);
        mat->SetMainTexture(&renderer->CreateTexture(Image(16, 16, Color32(255, 255, 255, 255)),
                                                     std::string(name) + " white"));
        auto& s = engine->CreateObject(name).AddComponent<SpriteSM>();
        s.Setup(box.width, box.height, {0, 16}, {16, 16}, mat);
        s.SetAnchor(SpriteAnchor::LowerLeft);
        s.SetColor(colour);
        s.transform().SetPosition({box.x, box.y, 0});
        s.gameObject().SetLayer(layer);
        return s;
    }
    // The main camera over 180 world units, red behind, leaving `layer` out.
    GameObject& MainCamera(int layer) {
        auto& object = engine->CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition({0, 0, -10});
        auto& main = object.AddComponent<Camera>();
        main.SetOrthographicSize(90);  // one world unit per pixel
        main.SetBackgroundColor(Color(1, 0, 0, 1));
        main.SetCullingMask(~(1 << layer));
        return object;
    }
    // A camera of its own that sees only `layer` over flat grey, drawn first;
    // inactive, for its image component to be added before it starts.
    Camera& LayerCamera(const char* name, int layer) {
        auto& object = engine->CreateObject(name);
        object.SetActive(false);
        object.transform().SetPosition({0, 0, -10});
        auto& cam = object.AddComponent<Camera>();
        cam.SetOrthographicSize(90);
        cam.SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 1));
        cam.SetCullingMask(1 << layer);
        cam.SetDepth(-1);
        return cam;
    }
};

}  // namespace

// The picture is red on the left half and green on the right. A patch on the
// displacement layer, full red and half green, moves every pixel under it by
// (1 - 0.5) x 0.05 of the width: 8 pixels. Under the patch the green edge
// comes 8 pixels nearer; outside it, and on the flat grey, nothing moves.
TEST_F(ImageCamerasGl, APatchOnTheDisplacementLayerShiftsThePictureUnderIt) {
    Engine::Scope scope(*engine);
    game_layers::Register();
    const int layer = LayerMask::NameToLayer("Displacement");
    ASSERT_GE(layer, 0);

    auto& refraction = MainCamera(layer).AddComponent<ImageRefractionEffect>();
    ImageMaterial& bend = refraction.MakeOwnMaterial();

    Camera& dCam = LayerCamera("Displacement Camera", layer);
    GameObject& dObject = dCam.gameObject();
    dObject.AddComponent<DisplacementCamera>().displacementMaterial = &bend;
    dObject.SetActive(true);

    Patch("Green half", {0, -90, 160, 180}, Color(0, 1, 0, 1), 0);
    // Columns 120 to 199, rows 70 to 109 from the top.
    Patch("Bend", {-40, -20, 80, 40}, Color(1, 0.5f, 0.5f, 1), layer);

    engine->Step();
    const Image img = renderer->ReadPixels();
    const Color32 red(255, 0, 0, 255), green(0, 255, 0, 255);
    const int band = 90, above = 30;
    EXPECT_EQ(img.At(150, band), red);
    EXPECT_EQ(img.At(152, band), green) << "8 pixels on is green";
    EXPECT_EQ(img.At(158, band), green);
    EXPECT_EQ(img.At(152, above), red) << "nothing moves outside the patch";
    EXPECT_EQ(img.At(159, above), red);
    EXPECT_EQ(img.At(160, above), green);
    EXPECT_EQ(img.At(115, band), red);
    EXPECT_EQ(img.At(205, band), green);

    // Switched off, the displacement no longer reaches the refraction: grey,
    // no shift.
    dObject.GetComponent<DisplacementCamera>()->SetEnabled(false);
    dCam.SetEnabled(false);
    engine->Step();
    const Image plain = renderer->ReadPixels();
    EXPECT_EQ(plain.At(152, band), red);
    EXPECT_EQ(plain.At(160, band), green);
}

// The distortion camera feeds the mouth distortion the same way, in steps of
// one over the powers of two above the screen (512 across for 320): a full red
// patch moves its pixels by floor(0.5 x 32) / 512 of the width, 10 pixels.
TEST_F(ImageCamerasGl, APatchForTheDistortionCameraMovesThePictureInSteps) {
    Engine::Scope scope(*engine);
    const int layer = 31;  // one the main camera leaves out

    MainCamera(layer).AddComponent<AssMouthDistortionEffect>();

    Camera& dCam = LayerCamera("Distortion Camera", layer);
    GameObject& dObject = dCam.gameObject();
    dObject.AddComponent<DistortionCamera>();
    dObject.SetActive(true);
    ASSERT_TRUE(dCam.enabled());

    Patch("Green half", {0, -90, 160, 180}, Color(0, 1, 0, 1), 0);
    Patch("Bend", {-40, -20, 80, 40}, Color(1, 0.5f, 0.5f, 1), layer);

    engine->Step();
    const Image img = renderer->ReadPixels();
    const Color32 red(255, 0, 0, 255), green(0, 255, 0, 255);
    EXPECT_EQ(img.At(149, 90), red);
    EXPECT_EQ(img.At(150, 90), green) << "10 pixels on is green";
    EXPECT_EQ(img.At(150, 30), red) << "nothing moves outside the patch";
    EXPECT_EQ(img.At(160, 30), green);
}

// ---- in a level ----

namespace {

constexpr int kShotW = 480, kShotH = 270;

// The first level one second in, with or without a large wobble ring made in
// the middle of the view a tenth of a second before the shot.
Image FirstSteps(bool ring) {
    Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kShotW, kShotH);
    gl_test::LevelServices(e);
    Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/01_first_steps.bytes")));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(54);
    if (ring) {
        const Vector3 at = CameraController::MainCam()->transform().position();
        EffectFeedback::Get().DistortionWobbleLargeRing(at.x, at.y, 0.0f);
    }
    e.StepFrames(6);
    return gl_test::Shoot(renderer, ring ? "displacement_ring.png" : "displacement_none.png");
}

}  // namespace

// The ring bends the picture about the middle of the view and shows nothing of
// its own: above it the two pictures are the same (displacement_ring.png and
// displacement_none.png in test-output/).
TEST(DisplacementScreenshot, AWobbleRingBendsTheLevelAroundItAndDrawsNothingElse) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    const Image bent = FirstSteps(true), plain = FirstSteps(false);
    // The ring is about 50 pixels across, about the middle. The ground below
    // it differs anyway: the ring's own draws from the looks' stream change
    // the later dust and sparkle, so only the sky and the trees above the
    // ring are compared away from it.
    int near = 0, away = 0;
    for (int y = 0; y < kShotH; ++y)
        for (int x = 0; x < kShotW; ++x) {
            if (bent.At(x, y) == plain.At(x, y)) continue;
            if (std::abs(x - kShotW / 2) < 60 && std::abs(y - kShotH / 2) < 45)
                ++near;
            else if (y < kShotH / 2 - 45)
                ++away;
        }
    EXPECT_GT(near, 100) << "the picture moved about the ring";
    EXPECT_EQ(away, 0) << "nothing of the ring shows elsewhere";
}
