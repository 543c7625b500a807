#pragma once
// The cameras that draw the images the picture is bent by.
//
// The displacement camera draws its layers into a screen-size image that the
// refraction's material reads as "_RefractTex"; the distortion camera draws
// into one that the mouth distortion reads as "_InterferenceTex". Each takes
// the main camera's aspect and holds its image while it is enabled.

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_material.hpp"

namespace engine {
struct RenderTarget;
}  // namespace engine

class DisplacementCamera : public engine::Behaviour {
    KAVOX_COMPONENT(DisplacementCamera, engine::Behaviour)

  public:
    engine::ImageMaterial* displacementMaterial = nullptr;
    engine::Ref<engine::Camera> thisCamera;
    // The image it draws into while enabled, else null.
    engine::RenderTarget* image() const { return image_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::RenderTarget* image_ = nullptr;
};

// One a scene.
class DistortionCamera : public engine::Behaviour {
    KAVOX_COMPONENT(DistortionCamera, engine::Behaviour)

  public:
    engine::Ref<engine::Camera> thisCamera;
    static DistortionCamera* Instance();
    engine::RenderTarget* image() const { return image_; }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::RenderTarget* image_ = nullptr;
};

namespace image_cameras {
// The level's displacement camera: a child of the main camera that draws the
// "Displacement" layer (the wobble rings), left out of the main camera's, into
// its image over a flat mid grey, and the refraction on the main camera that
// bends the finished picture by that image. The rig switches both off below
// post-effects level 1.
void AddDisplacement(engine::GameObject& mainCamera);
}  // namespace image_cameras
