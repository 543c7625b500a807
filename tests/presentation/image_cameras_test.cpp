// The cameras that feed the picture-bending effects, run by the recording
// renderer: the screen-size images they hold while enabled and hand to their
// materials, what they give back when disabled, and the level's displacement
// camera drawing the wobble rings that the main camera leaves out.
// (tests/gl/image_cameras_gl_test.cpp checks the bent pixels.)

#include <gtest/gtest.h>

#include <memory>

#include "../map/level_fixture.hpp"
#include "engine/engine.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "feedback/effect_feedback.hpp"
#include "kept_post_fx_level.hpp"
#include "map/level_file.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/view_options.hpp"
#include "presentation/image/image_cameras.hpp"
#include "presentation/image/image_effects.hpp"

namespace {

// A null pointer gives 0 instead of being dereferenced, so a material slot left unset shows up as
// a mismatch of ids and the rest of the test still runs.
std::uint32_t IdOf(const engine::Texture* t) {
    return t ? t->id : 0u;
}

class ImageCameras : public ::testing::Test {
  protected:
    engine::Engine e;
    // Built from the engine above it, so the two must stay in this order; members are destroyed in
    // reverse, which ends the scope before the engine goes.
    engine::Engine::Scope scope{e};
    engine::Renderer* renderer = nullptr;
    engine::Camera* main = nullptr;

    ImageCameras() {
        // The unique_ptr is moved into the engine, which owns the renderer from here on; the
        // fixture keeps only the address. The 1280 by 720 screen is the size the tests expect of
        // each camera's image.
        renderer = &e.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
        auto& go = e.CreateObject("Main Camera");
        go.SetTag("MainCamera");
        main = &go.AddComponent<engine::Camera>();
        // The screen's own ratio is about 1.78, so an auxiliary camera that took its aspect from
        // the screen instead of from this camera would fail the checks for 2.4.
        main->SetAspect(2.4f);  // not the screen's 16 : 9
    }
    // A camera object set up before it wakes, as a scene holds it.
    template <class C>
    C& Aux(const char* name, engine::ImageMaterial* material = nullptr) {
        auto& go = e.CreateObject(name);
        // While the object is inactive its components can be added and filled in. Activation comes
        // last, so that C wakes with the engine camera beside it and its material already set.
        go.SetActive(false);
        go.AddComponent<engine::Camera>();
        C& c = go.AddComponent<C>();
        // Only a C with a displacementMaterial member gets this assignment. For DistortionCamera
        // the condition is false, the statement is dropped at compile time and the material
        // argument goes unused.
        if constexpr (requires { c.displacementMaterial; }) c.displacementMaterial = material;
        go.SetActive(true);
        return c;
    }
};

TEST_F(ImageCameras, TheDisplacementCameraHoldsAScreenImageForTheRefractionWhileEnabled) {
    // The camera is given only the address of this local, which dies at the end of the test body,
    // before the fixture's engine does.
    engine::ImageMaterial refraction(engine::ImageShader::Refraction);
    auto& d = Aux<DisplacementCamera>("Displacement", &refraction);
    engine::Camera* cam = d.thisCamera.get();
    ASSERT_NE(cam, nullptr) << "the camera on its object";
    EXPECT_FLOAT_EQ(cam->aspect(), 2.4f) << "the main camera's aspect";
    engine::RenderTarget* image = cam->targetTexture();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    ASSERT_NE(image->texture, nullptr);
    EXPECT_EQ(IdOf(refraction.GetTexture("_RefractTex")), image->texture->id);
    // The id is copied while the camera still holds the image, because after the disable the test
    // no longer reads through the pointer.
    const std::uint32_t held = image->id;

    d.SetEnabled(false);
    EXPECT_EQ(cam->targetTexture(), nullptr);
    EXPECT_EQ(refraction.GetTexture("_RefractTex"), nullptr);
    // A request for the same size gets the same id only if the disabled camera let go of its
    // image; one still held could not be handed out again.
    EXPECT_EQ(renderer->GetTemporaryImage(1280, 720).id, held) << "given back to the pool";
}

TEST_F(ImageCameras, TheDistortionCameraFeedsTheMouthDistortionOrStaysOff) {
    // A scene without the mouth distortion: the camera switches itself off.
    auto& lone = Aux<DistortionCamera>("Distortion");
    ASSERT_NE(lone.thisCamera.get(), nullptr);
    EXPECT_FALSE(lone.thisCamera->enabled());
    EXPECT_EQ(lone.thisCamera->targetTexture(), nullptr);
    e.Destroy(lone.gameObject());
    e.Step();

    // The effect must be on the main camera before Aux wakes the new camera, because that is when
    // it looks: the one above woke without it and was off before a frame had run.
    auto& mouth = main->gameObject().AddComponent<AssMouthDistortionEffect>();
    auto& d = Aux<DistortionCamera>("Distortion");
    engine::Camera* cam = d.thisCamera.get();
    ASSERT_TRUE(cam->enabled());
    EXPECT_FLOAT_EQ(cam->aspect(), 2.4f);
    engine::RenderTarget* image = cam->targetTexture();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    // Aux was given no material here, so the camera has found the effect and filled its texture
    // slot by itself.
    EXPECT_EQ(IdOf(mouth.ShaderMaterial().GetTexture("_InterferenceTex")), image->texture->id);
    d.SetEnabled(false);
    EXPECT_EQ(cam->targetTexture(), nullptr);
    EXPECT_EQ(mouth.ShaderMaterial().GetTexture("_InterferenceTex"), nullptr);
}

// A shipped level as the game loads it.
struct LevelDisplacement : ::testing::Test {
    engine::Engine e;
    engine::Engine::Scope scope{e};
    engine::NullBackend* backend = nullptr;
    // Declared after the scope because its constructor installs the options in the running engine;
    // it is also destroyed first, while that engine is still current.
    presentation_test::KeptPostFXLevel postFX;

    void Load() {
        auto b = std::make_unique<engine::NullBackend>(1280, 720);
        // The raw pointer has to be taken before the move below, which leaves b empty and the
        // renderer owning the backend.
        backend = b.get();
        e.AddService(std::make_unique<engine::Renderer>(std::move(b)));
        level_test::SetUpLevelEngine(e);
        // The map data goes in before the scene is loaded. The scene name says nothing about which
        // level is wanted, so this file alone decides what gets built.
        LevelSelectionController::LoadFromMapData(
            LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/01_first_steps.bytes"));
        e.LoadScene(LevelSceneLayout::kName);
        e.Step();
    }
    // Counts the draws recorded for one camera in the latest frame, each match adding 1.
    int DrawsBy(const engine::Camera* c) const {
        int n = 0;
        for (const auto& d : backend->draws()) n += d.camera == c;
        return n;
    }
};

TEST_F(LevelDisplacement, AWobbleRingIsDrawnForTheRefractionAndNotOverThePicture) {
    Load();
    CameraController* rig = CameraController::Instance();
    ASSERT_NE(rig, nullptr);
    engine::Camera* main = rig->mainCamera.get();
    engine::Camera* displacement = rig->displacementCamera.get();
    ASSERT_NE(displacement, nullptr);
    auto* refraction = main->GetComponent<ImageRefractionEffect>();
    ASSERT_NE(refraction, nullptr);
    ASSERT_TRUE(refraction->isActiveAndEnabled());
    ASSERT_NE(displacement->targetTexture(), nullptr);
    EXPECT_EQ(IdOf(refraction->material->GetTexture("_RefractTex")),
              displacement->targetTexture()->texture->id);
    EXPECT_LT(displacement->depth(), main->depth()) << "its image is ready before the bend";
    const int layer = engine::LayerMask::NameToLayer("Displacement");
    EXPECT_FALSE(main->Shows(layer));
    // The mask is exactly this one bit, so the displacement camera shows no other layer; with the
    // main camera leaving the layer out, a ring can reach the picture only through the refraction.
    EXPECT_EQ(displacement->cullingMask(), 1 << layer);

    // A whole frame without the ring sets the count to compare with.
    e.Step();
    const int before = DrawsBy(displacement);
    const engine::Vector3 at = main->transform().position();
    EffectFeedback::Get().DistortionWobbleLargeRing(at.x, at.y, 0.0f);
    e.StepFrames(3);
    // The record covers one frame, so after three frames a single ring still adds 1, not 3.
    EXPECT_EQ(DrawsBy(displacement), before + 1) << "the ring, in the displacement's pass";
    // The picture's pass runs through the refraction (a blit with its material).
    bool bent = false;
    for (const auto& b : backend->blits())
        bent = bent || (b.hasMaterial && b.shader == engine::ImageShader::Refraction);
    EXPECT_TRUE(bent);
}

TEST_F(LevelDisplacement, BelowPostEffectsLevelOneTheDisplacementIsOff) {
    // Has to come before Load, because the level's cameras are set up from the kept level, which
    // would otherwise be 2.
    postFX.Set(0);
    Load();
    CameraController* rig = CameraController::Instance();
    ASSERT_NE(rig, nullptr);
    engine::Camera* displacement = rig->displacementCamera.get();
    ASSERT_NE(displacement, nullptr);
    EXPECT_FALSE(displacement->enabled());
    EXPECT_EQ(displacement->targetTexture(), nullptr) << "no image held";
    // The effect is still on the main camera, only disabled, so GetComponent finds it.
    EXPECT_FALSE(rig->mainCamera->GetComponent<ImageRefractionEffect>()->enabled());
    e.Step();
    for (const auto& b : backend->blits()) EXPECT_NE(b.shader, engine::ImageShader::Refraction);
}

}  // namespace
