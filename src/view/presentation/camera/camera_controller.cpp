/*
 * Keeps a set of layered cameras at the same view size as the main one and switches the distortion
 * effects off when the post-effects level is low. A rig files itself on waking, and the static
 * calls work through it, with the engine's main camera as the stand-by for some of them when there
 * is no rig. Sizes set through the static call reach the layers at once, and Update catches
 * changes made directly on the main camera. The sky camera is handled apart: its size is a blend
 * weighted by a shared factor.
 */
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
engine::EngineLocal<float> g_velsar;
}  // namespace

CameraController* CameraController::Instance() {
    return g_rig.get().get();
}

engine::Camera* CameraController::MainCam() {
    // A rig with a main camera answers directly; the cached lookup serves the other cases.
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

// Leaves out cameras that are not set, so callers need no null checks. The sky camera is not among
// them because its size is blended, not copied.
std::vector<engine::Camera*> CameraController::SizedLayers() const {
    std::vector<engine::Camera*> out;
    for (const engine::Ref<engine::Camera>* c :
         {&distortionCamera, &displacementCamera, &backgroundCamera, &foliageCamera,
          &lightingCamera, &effectsamera, &groundCamera, &uiGameplayCamera, &waterCamera})
        if (engine::Camera* cam = c->get()) out.push_back(cam);
    return out;
}

void CameraController::SetOrthographicSize(float size) {
    CameraController* rig = Instance();
    if (!rig) {
        if (engine::Camera* cam = engine::Camera::main()) cam->SetOrthographicSize(size);
        return;
    }
    // The main camera goes first because the sky's blend below reads its size back.
    if (rig->mainCamera) rig->mainCamera->SetOrthographicSize(size);
    for (engine::Camera* c : rig->SizedLayers()) c->SetOrthographicSize(size);
    const float m = g_velsar.get();
    if (rig->skyCamera && rig->mainCamera)
        rig->skyCamera->SetOrthographicSize(DefaultOrthographicSize() * m +
                                            rig->mainCamera->orthographicSize() * (1.0f - m));
}

int CameraController::ScreenPostFXLevel() {
    return ViewOptions::Current().cameraPostFXLevel;
}

void CameraController::SetScreenPostFXLevel(int level) {
    ViewOptions::StorePostFXLevel(level);
    // A level below 1 takes effect on the present rig at once; a rig that wakes later finds the
    // stored level in Awake.
    if (level < 1)
        if (CameraController* rig = Instance()) rig->SwitchOffDistortion();
}

float CameraController::VelsarEffectM() {
    return g_velsar.get();
}

// At 0 the sky follows the main camera and at 1 it stays at 128. With 0.25 and a main size of 200
// it gets 32 + 150 = 182. Without a rig the factor is not stored.
void CameraController::SetVelsarEffectM(float m) {
    CameraController* rig = Instance();
    if (!rig) return;
    g_velsar.get() = m;
    if (rig->skyCamera && rig->mainCamera)
        rig->skyCamera->SetOrthographicSize(128.0f * m +
                                            rig->mainCamera->orthographicSize() * (1.0f - m));
}

std::vector<engine::Camera*> CameraController::GetCamerasForGIF() const {
    std::vector<engine::Camera*> out;
    if (engine::Camera* c = backgroundCamera.get()) out.push_back(c);
    return out;
}

// Each of the two scripts and two cameras may be missing, so a rig with only some of them works
// too.
void CameraController::SwitchOffDistortion() {
    if (engine::Behaviour* b = displacementScript.get()) b->SetEnabled(false);
    if (engine::Camera* c = distortionCamera.get()) c->SetEnabled(false);
    if (engine::Camera* c = displacementCamera.get()) c->SetEnabled(false);
    if (engine::Behaviour* b = imageDistortionScript.get()) b->SetEnabled(false);
}

void CameraController::Awake() {
    // The rig that woke last takes the slot.
    g_rig.get() = this;
    // A camera assigned beforehand is kept; otherwise the one on the rig's own object serves.
    if (!mainCamera) mainCamera = GetComponent<engine::Camera>();
    if (ScreenPostFXLevel() < 1) SwitchOffDistortion();
}

// A size or aspect set on the main camera alone reaches the layers in the same
// frame or the next; cameras already in step are left alone.
void CameraController::Update() {
    engine::Camera* main = mainCamera.get();
    if (!main) return;
    const float aspect = main->aspect();
    // Only these two layers are given the main camera's aspect, while the size below goes to the
    // whole list.
    for (engine::Camera* c : {displacementCamera.get(), lightingCamera.get()})
        if (c && c->aspect() != aspect) c->SetAspect(aspect);
    const float size = main->orthographicSize();
    for (engine::Camera* c : SizedLayers())
        if (c->orthographicSize() != size) c->SetOrthographicSize(size);
    if (engine::Camera* sky = skyCamera.get()) {
        const float m = g_velsar.get();
        // The same blend as in SetVelsarEffectM, worked out each frame so the sky also follows a
        // changed main size.
        const float blended = 128.0f * m + size * (1.0f - m);
        if (sky->orthographicSize() != blended) sky->SetOrthographicSize(blended);
    }
}

void CameraController::OnDestroy() {
    // Clears the slot only if it still holds this rig, so an old rig going away does not remove a
    // newer one that has taken over.
    if (g_rig.get().get() == this) g_rig.get() = nullptr;
}
