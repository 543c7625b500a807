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
    // Cameras of other layers that follow the main camera's size and aspect.
    std::vector<engine::Ref<engine::Camera>> layerCameras;

    static CameraController* Instance();
    // The rig's main camera, else the engine's.
    static engine::Camera* MainCam();
    // 227 over the screen's aspect (width over height).
    static float DefaultOrthographicSize();
    // The main camera's size with a rig, else the default.
    static float OrthographicSize();
    // Sets every camera of the rig (without a rig, the engine's main camera).
    static void SetOrthographicSize(float size);
    // The player's post-effects level; setting it keeps it in the options.
    static int ScreenPostFXLevel();
    static void SetScreenPostFXLevel(int level);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
