#include "presentation/camera/camera_controller.hpp"

#include <cstdint>

#include "engine/time/time.hpp"
#include "presentation/camera/view_options.hpp"

KAVOX_REGISTER(CameraController) {}

namespace {
engine::EngineLocal<engine::Ref<CameraController>> g_rig;
// Without a rig the engine's main camera, looked up at most once a frame.
struct CachedMain {
    std::uint64_t frame = 0;
    engine::Ref<engine::Camera> camera;
};
engine::EngineLocal<CachedMain> g_main;
}  // namespace

CameraController* CameraController::Instance() {
    return g_rig.get().get();
}

engine::Camera* CameraController::MainCam() {
    if (CameraController* rig = Instance(); rig && rig->mainCamera) return rig->mainCamera.get();
    CachedMain& c = g_main.get();
    const std::uint64_t frame = engine::Time::frameCount();
    // Until a camera is found, and after the one found went, it is looked up
    // again within the frame (a scene making its camera needs it at once).
    if (c.frame != frame || c.camera.get() == nullptr) {
        c.camera = engine::Camera::main();
        c.frame = frame;
    }
    return c.camera.get();
}

float CameraController::DefaultOrthographicSize() {
    return SetResolutionCamera::DefaultOrthographicSize(MainCam());
}

float CameraController::OrthographicSize() {
    CameraController* rig = Instance();
    if (rig && rig->mainCamera) return rig->mainCamera->orthographicSize();
    return DefaultOrthographicSize();
}

void CameraController::SetOrthographicSize(float size) {
    CameraController* rig = Instance();
    if (!rig) {
        if (engine::Camera* cam = engine::Camera::main()) cam->SetOrthographicSize(size);
        return;
    }
    if (rig->mainCamera) rig->mainCamera->SetOrthographicSize(size);
    for (auto& c : rig->layerCameras)
        if (c) c->SetOrthographicSize(size);
}

int CameraController::ScreenPostFXLevel() {
    return ViewOptions::Current().cameraPostFXLevel;
}

void CameraController::SetScreenPostFXLevel(int level) {
    ViewOptions::StorePostFXLevel(level);
}

void CameraController::Awake() {
    g_rig.get() = this;
    if (!mainCamera) mainCamera = GetComponent<engine::Camera>();
}

// A size set on the main camera alone reaches the layers in the same frame.
void CameraController::Update() {
    if (!mainCamera) return;
    for (auto& c : layerCameras)
        if (c && c->orthographicSize() != mainCamera->orthographicSize())
            c->SetOrthographicSize(mainCamera->orthographicSize());
}

void CameraController::OnDestroy() {
    if (g_rig.get().get() == this) g_rig.get() = nullptr;
}
