// The level's camera rig: its layer cameras show what the main camera shows,
// the sky camera's size is drawn toward 128 by the sky blend, and a
// post-effects level below 1 switches the distortion cameras and effects off
// at once and for the next rig, while a higher level brings nothing back.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "kept_post_fx_level.hpp"
#include "presentation/camera/camera_controller.hpp"

namespace {

class CameraRig : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    // The player's kept post-effects level, for the rig to read.
    presentation_test::KeptPostFXLevel postFX_;

    engine::Camera& Cam(const char* name) {
        return engine_.CreateObject(name).AddComponent<engine::Camera>();
    }
    struct Rig {
        CameraController* rig;
        engine::Camera *main, *sky, *background, *lighting, *ground, *ui, *displacement,
            *distortion;
        engine::Behaviour *displacementScript, *refraction;
    };
    Rig Make() {
        Rig r{};
        auto& go = engine_.CreateObject("Main Camera");
        r.main = &go.AddComponent<engine::Camera>();
        r.main->SetOrthographicSize(100.0f);
        r.sky = &Cam("Sky");
        r.background = &Cam("Background");
        r.lighting = &Cam("Lighting");
        r.ground = &Cam("Ground");
        r.ui = &Cam("Interface");
        r.ui->SetOrthographicSize(7.0f);
        r.displacement = &Cam("Displacement");
        r.distortion = &Cam("Distortion");
        r.displacementScript =
            &engine_.CreateObject("Displacement effect").AddComponent<engine::Camera>();
        r.refraction = &engine_.CreateObject("Refraction effect").AddComponent<engine::Camera>();
        go.SetActive(false);
        auto& rig = go.AddComponent<CameraController>();
        rig.skyCamera = r.sky;
        rig.backgroundCamera = r.background;
        rig.lightingCamera = r.lighting;
        rig.groundCamera = r.ground;
        rig.uiCamera = r.ui;
        rig.displacementCamera = r.displacement;
        rig.distortionCamera = r.distortion;
        rig.displacementScript = r.displacementScript;
        rig.imageDistortionScript = r.refraction;
        go.SetActive(true);
        r.rig = &rig;
        return r;
    }
};

}  // namespace

TEST_F(CameraRig, TheLayersFollowTheMainCameraAndTheSkyBlendsTowardOneHundredAndTwentyEight) {
    Rig r = Make();
    CameraController::SetVelsarEffectM(0.0f);
    // A size set on the main camera alone reaches the layers in the frame.
    r.main->SetOrthographicSize(80.0f);
    engine_.Step();
    for (engine::Camera* c : {r.background, r.lighting, r.ground, r.displacement, r.distortion})
        EXPECT_FLOAT_EQ(c->orthographicSize(), 80.0f) << c->gameObject().name();
    EXPECT_FLOAT_EQ(r.sky->orthographicSize(), 80.0f) << "without the blend the sky matches";
    EXPECT_FLOAT_EQ(r.ui->orthographicSize(), 7.0f) << "the interface keeps its own size";
    // Halfway: 128 x 0.5 + 80 x 0.5.
    CameraController::SetVelsarEffectM(0.5f);
    EXPECT_FLOAT_EQ(CameraController::VelsarEffectM(), 0.5f);
    EXPECT_FLOAT_EQ(r.sky->orthographicSize(), 104.0f);
    r.main->SetOrthographicSize(60.0f);
    engine_.Step();
    EXPECT_FLOAT_EQ(r.sky->orthographicSize(), 94.0f);
    EXPECT_FLOAT_EQ(r.ground->orthographicSize(), 60.0f);
    // The lighting and displacement cameras take the main camera's aspect.
    r.main->SetAspect(2.4f);
    engine_.Step();
    EXPECT_FLOAT_EQ(r.lighting->aspect(), 2.4f);
    EXPECT_FLOAT_EQ(r.displacement->aspect(), 2.4f);
    // Setting the size through the rig sets every layer at once.
    CameraController::SetOrthographicSize(50.0f);
    EXPECT_FLOAT_EQ(r.background->orthographicSize(), 50.0f);
    EXPECT_FLOAT_EQ(r.sky->orthographicSize(),
                    CameraController::DefaultOrthographicSize() * 0.5f + 50.0f * 0.5f);
    EXPECT_EQ(r.rig->GetCamerasForGIF(), (std::vector<engine::Camera*>{r.background}));
    CameraController::SetVelsarEffectM(0.0f);
}

TEST_F(CameraRig, ALowPostEffectsLevelSwitchesTheDistortionOffAtOnceAndUntilANewRig) {
    Rig r = Make();
    for (engine::Behaviour* b :
         {static_cast<engine::Behaviour*>(r.displacement),
          static_cast<engine::Behaviour*>(r.distortion), r.displacementScript, r.refraction})
        EXPECT_TRUE(b->enabled()) << "level 2 leaves them on";
    CameraController::SetScreenPostFXLevel(0);
    EXPECT_EQ(CameraController::ScreenPostFXLevel(), 0) << "kept in the options";
    for (engine::Behaviour* b :
         {static_cast<engine::Behaviour*>(r.displacement),
          static_cast<engine::Behaviour*>(r.distortion), r.displacementScript, r.refraction})
        EXPECT_FALSE(b->enabled()) << b->gameObject().name();
    EXPECT_TRUE(r.lighting->enabled()) << "only the distortion goes";
    CameraController::SetScreenPostFXLevel(2);
    EXPECT_FALSE(r.distortion->enabled()) << "a higher level brings nothing back";
    // A rig made while the level is below 1 starts with them off.
    CameraController::SetScreenPostFXLevel(0);
    engine_.Destroy(r.rig->gameObject());
    engine_.Step();
    Rig next = Make();
    EXPECT_FALSE(next.distortion->enabled());
    EXPECT_FALSE(next.refraction->enabled());
    EXPECT_TRUE(next.sky->enabled());
}
