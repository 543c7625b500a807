/*
 * Lends a screen-size pool image to each of two cameras and binds it to the material that bends
 * the picture by it. Images are borrowed in OnEnable and handed back in OnDisable, so both the
 * camera's target and the material's texture have to be cleared there too. The distortion camera
 * is found through a per-engine reference claimed at Awake, while the displacement camera is built
 * in code by AddDisplacement, which wires up its material before activating it.
 */
#include "presentation/image/image_cameras.hpp"

#include "engine/physics/layers.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/image/image_effects.hpp"

KAVOX_REGISTER(DisplacementCamera) {}
KAVOX_REGISTER(DistortionCamera) {}

namespace {
engine::EngineLocal<engine::Ref<DistortionCamera>> g_distortionCamera;

// A screen-size image of the pool (point filtering), or null without a renderer.
engine::RenderTarget* ScreenImage() {
    auto* renderer = engine::Engine::Current().FindService<engine::Renderer>();
    if (!renderer) return nullptr;
    return &renderer->GetTemporaryImage(renderer->screenWidth(), renderer->screenHeight());
}

// Takes the pointer by reference so that the caller's member becomes null, which lets the next
// OnEnable borrow a fresh image. A second call does nothing.
void Release(engine::RenderTarget*& image) {
    if (!image) return;
    if (auto* renderer = engine::Engine::Current().FindService<engine::Renderer>())
        renderer->ReleaseTemporaryImage(*image);
    image = nullptr;
}

void TakeMainAspect(engine::Camera& camera) {
    if (engine::Camera* main = CameraController::MainCam(); main && main != &camera)
        camera.SetAspect(main->aspect());
}
}  // namespace

// ---- the displacement camera ----

void DisplacementCamera::OnEnable() {
    // A camera assigned beforehand, as AddDisplacement does, is kept; only an empty reference is
    // looked up on the object.
    if (!thisCamera) thisCamera = GetComponent<engine::Camera>();
    engine::Camera* camera = thisCamera.get();
    if (!camera) return;
    TakeMainAspect(*camera);
    if (!image_) image_ = ScreenImage();
    camera->SetTargetTexture(image_);
    if (displacementMaterial)
        displacementMaterial->SetTexture("_RefractTex", image_ ? image_->texture : nullptr);
}

void DisplacementCamera::OnDisable() {
    Release(image_);
    // The pool may lend the image to another user from here on, so neither the camera nor the
    // material may keep it.
    if (engine::Camera* camera = thisCamera.get()) camera->SetTargetTexture(nullptr);
    if (displacementMaterial) displacementMaterial->SetTexture("_RefractTex", nullptr);
}

// ---- the distortion camera ----

DistortionCamera* DistortionCamera::Instance() {
    return g_distortionCamera.get().get();
}

void DistortionCamera::Awake() {
    // The first to wake keeps the place; a later one leaves it alone.
    if (!g_distortionCamera.get()) g_distortionCamera.get() = engine::Ref<DistortionCamera>(*this);
}

void DistortionCamera::OnDestroy() {
    // Only the holder clears the reference, so destroying a duplicate does not hide the first.
    if (g_distortionCamera.get().get() == this) g_distortionCamera.get() = {};
}

void DistortionCamera::OnEnable() {
    thisCamera = GetComponent<engine::Camera>();
    engine::Camera* camera = thisCamera.get();
    if (!camera) return;
    TakeMainAspect(*camera);
    // Without a mouth distortion to feed, it draws nothing.
    AssMouthDistortionEffect* mouth = AssMouthDistortionEffect::Instance();
    // The test is made only on enabling, so the mouth effect has to be active by then.
    if (!mouth || !mouth->isActiveAndEnabled()) {
        camera->SetEnabled(false);
        return;
    }
    if (!image_) image_ = ScreenImage();
    camera->SetTargetTexture(image_);
    mouth->ShaderMaterial().SetTexture("_InterferenceTex", image_ ? image_->texture : nullptr);
}

void DistortionCamera::OnDisable() {
    // No image was taken if OnEnable returned early, and the camera's target is then left as it
    // was.
    if (image_) {
        Release(image_);
        if (engine::Camera* camera = thisCamera.get()) camera->SetTargetTexture(nullptr);
    }
    if (AssMouthDistortionEffect* mouth = AssMouthDistortionEffect::Instance())
        mouth->ShaderMaterial().SetTexture("_InterferenceTex", nullptr);
}

// ---- the level's displacement ----

namespace image_cameras {

void AddDisplacement(engine::GameObject& mainCamera) {
    auto* main = mainCamera.GetComponent<engine::Camera>();
    const int layer = engine::LayerMask::NameToLayer("Displacement");
    // A negative layer could not be shifted into a mask, so nothing is changed before this test.
    if (!main || layer < 0) return;
    // With layer 9, say, the bit is 512: cleared here, and the only one set in the child's mask.
    main->SetCullingMask(main->cullingMask() & ~(1 << layer));
    auto& refraction = mainCamera.AddComponent<ImageRefractionEffect>();
    engine::ImageMaterial& material = refraction.MakeOwnMaterial();

    // Set up before it wakes, so that it finds its material when enabled.
    engine::GameObject& object = mainCamera.CreateChild("Displacement Camera");
    object.SetActive(false);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetCullingMask(1 << layer);
    camera.SetBackgroundColor({0.5f, 0.5f, 0.5f, 1.0f});
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetDepth(main->depth() - 0.25f);
    camera.SetOrthographicSize(main->orthographicSize());
    camera.SetRect(main->rect());
    auto& displacement = object.AddComponent<DisplacementCamera>();
    // A plain pointer: the refraction component owns the material, and OnDisable still writes to
    // it.
    displacement.displacementMaterial = &material;
    displacement.thisCamera = &camera;
    object.SetActive(true);

    if (CameraController* rig = mainCamera.GetComponent<CameraController>()) {
        rig->displacementCamera = &camera;
        rig->displacementScript = &displacement;
        rig->imageDistortionScript = &refraction;
    }
    // The rig already has its pointers here, so it can reach all three even when they start
    // switched off.
    if (CameraController::ScreenPostFXLevel() < 1) {
        displacement.SetEnabled(false);
        camera.SetEnabled(false);
        refraction.SetEnabled(false);
    }
}

}  // namespace image_cameras
