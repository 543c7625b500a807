#pragma once
// The level's darkness. The lighting camera draws the light sources (on the
// lights' own layer) into an image of its own over a plain background; the
// lighting overlay then turns the finished picture towards itself times the
// night tint wherever that image is unlit, by the lighting intensity (0 in
// daylight, 1 at full night). Smoke and other effects read the intensity and
// the tint so that they darken at night. With the intensity at 0 the camera
// and the overlay are off, so a daylight level pays nothing for lighting.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Camera;
class ColorGrading;
struct RenderTarget;
struct Texture;
}  // namespace engine

class LightingCamera : public engine::Behaviour {
    KAVOX_COMPONENT(LightingCamera, engine::Behaviour)

  public:
    // The layer the light sources are drawn on (the main camera leaves it out).
    static constexpr int kLightsLayer = 30;

    engine::Ref<engine::Camera> thisCamera;
    engine::Ref<engine::ColorGrading> effectScript;
    float forceTestLighhtingIntensity = -1.0f;
    int bufferDownSample = 1;

    static LightingCamera* Instance();
    // 0 when the lighting effect is off (full daylight).
    static float GetLightingMultiplier();
    // White at intensity 0, else white × (1 − intensity) + background × intensity.
    static engine::Color GetLightingColor();
    // Sets the night tint; nothing without a live lighting camera.
    static void SetBackgroundColor(engine::Color c);
    // Used where no lighting camera is (tests): the intensity and its background.
    static void SetLighting(float intensity, engine::Color background);

    void SetIntensity(float m);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The lights' image, made once the camera is known.
    void EnsureTarget();
    void UploadTint();
    engine::RenderTarget* target_ = nullptr;
    engine::Texture* tintTable_ = nullptr;
};
