#pragma once
// Tints the whole picture for a moment: a hot flash when something big explodes
// near the camera, a cold one when lightning strikes. It drives the camera's
// colour-grading effect: a flash sets the lookup texture and a strength that then
// fades in real time, after all per-frame updates.

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color_grading.hpp"
#include "engine/render/texture.hpp"

class FullScreenFlashEffect : public engine::Behaviour {
    KAVOX_COMPONENT(FullScreenFlashEffect, engine::Behaviour)

  public:
    FullScreenFlashEffect() = default;
    engine::Texture* hotFlashTexture = nullptr;
    engine::Texture* deathFlashTexture = nullptr;
    engine::Texture* redGlowTexture = nullptr;
    engine::Texture* lightningGlowTexture = nullptr;
    engine::RenderTarget* colorMaskRenderTexture = nullptr;
    engine::Ref<engine::Camera> colorMaskCamera;
    engine::Ref<engine::ColorGrading> colorEffect;
    float colorM = 0.0f;
    float redGlowM = 0.0f;
    float fadeTime = 0.2f;
    float maxRange = 256.0f;
    float minRange = 150.0f;

    static FullScreenFlashEffect* instance();
    static void FlashHot(float m, engine::Vector3 pos);
    static void FlashLightning(float m);
    static void StartMaskedRedGlow(float m);
    static void Clear();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
};
