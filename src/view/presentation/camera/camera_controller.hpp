#pragma once
// The level's camera rig: the main camera and the layer cameras that must show
// the same world rectangle. It keeps their sizes in step and answers the default
// view size: 227 units either side of the middle at zoom 1, on every screen.

#include <vector>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "map/set_resolution_camera.hpp"

class CameraController : public engine::Behaviour {
    KAVOX_COMPONENT(CameraController, engine::Behaviour)

  public:
    static constexpr float DefaultHalfWidth = SetResolutionCamera::kDefaultHalfWidth;

    engine::Ref<engine::Camera> mainCamera;
    // The layers' cameras, each showing what the main camera shows (those a
    // scene has; a missing one is passed over).
    engine::Ref<engine::Camera> backgroundCamera, foliageCamera, lightingCamera, skyCamera,
        effectsamera, groundCamera, displacementCamera, distortionCamera;
    // The interface camera keeps its own size.
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> uiGameplayCamera, waterCamera;
    // The effects that bend the finished picture, switched off with the
    // distortion cameras at a low post-effects level.
    engine::Ref<engine::Behaviour> displacementScript, imageDistortionScript;

    static CameraController* Instance();
    // The rig's main camera, else the engine's.
    static engine::Camera* MainCam();
    // 227 over the screen's aspect (width over height).
    static float DefaultOrthographicSize();
    // The main camera's size with a rig, else the default.
    static float OrthographicSize();
    // Every layer camera of the rig takes the size, and the sky camera the
    // blend of the default and this size (without a rig, the engine's main
    // camera takes it).
    static void SetOrthographicSize(float size);
    // The player's post-effects level; setting it keeps it in the options, and
    // below 1 switches the distortion cameras and effects off at once (a
    // higher level brings them back with the next rig).
    static int ScreenPostFXLevel();
    static void SetScreenPostFXLevel(int level);
    // How far the sky camera's size is drawn toward a fixed 128 (0: it shows
    // what the main camera shows).
    static float VelsarEffectM();
    static void SetVelsarEffectM(float m);
    // The cameras a picture of the level for sharing is taken with.
    std::vector<engine::Camera*> GetCamerasForGIF() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The layers that follow the main camera's size, the sky apart.
    std::vector<engine::Camera*> SizedLayers() const;
    void SwitchOffDistortion();
};
