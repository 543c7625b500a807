/*
 * Keeps one orthographic size across a main camera and its layer cameras. Awake enters the rig in
 * an engine-local slot that the static methods read; without a rig they fall back to the engine's
 * main camera or to a size worked out from the screen's shape.
 */
#include "presentation/camera/camera_controller.hpp"

KAVOX_REGISTER(CameraController) {}

namespace {
engine::EngineLocal<engine::Ref<CameraController>> g_rig;
}

CameraController* CameraController::Instance() {
    return g_rig.get().get();
}

engine::Camera* CameraController::MainCam() {
    if (CameraController* rig = Instance(); rig && rig->mainCamera) return rig->mainCamera.get();
    return engine::Camera::main();
}

float CameraController::DefaultOrthographicSize() {
    engine::Camera* cam = MainCam();
    float aspect = 16.0f / 9.0f;
    if (cam) {
        // The screen's shape, whatever aspect a camera was told to draw with.
        const engine::Rect r = cam->pixelRect();
        if (r.height > 0.0f && r.width > 0.0f) aspect = r.width / r.height;
    }
    // The visible half width is fixed and the height follows: an aspect of 2 gives half of
    // DefaultHalfWidth, and a narrower screen gives more.
    return DefaultHalfWidth / aspect;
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
    // The layers are set along with the main camera, so they need not wait for Update to bring
    // them into line.
    for (auto& c : rig->layerCameras)
        if (c) c->SetOrthographicSize(size);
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
    // Another rig may have taken the slot since, and its entry must stay.
    if (g_rig.get().get() == this) g_rig.get() = nullptr;
}
