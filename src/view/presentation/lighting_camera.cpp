/*
 * Holds one shared record of intensity, background colour and current camera, which the static
 * functions read and write even when no camera lives. SetIntensity is the way in for a change of
 * darkness: it makes the render target when needed, then switches the camera and the overlay
 * together. The overlay gets the target's texture as its mask and a lookup table tinted with the
 * background colour. OnDisable gives the target back, and the next enabling makes a new one.
 */
#include "presentation/lighting_camera.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/color_grading.hpp"
#include "engine/render/renderer.hpp"
#include "presentation/weather/grading_lookups.hpp"

namespace {
struct Lighting {
    float intensity = 0.0f;
    engine::Color background = engine::Color::black();
    LightingCamera* instance = nullptr;
};
engine::EngineLocal<Lighting> g_lighting;
}  // namespace

LightingCamera* LightingCamera::Instance() {
    return g_lighting->instance;
}

float LightingCamera::GetLightingMultiplier() {
    return g_lighting->intensity;
}

engine::Color LightingCamera::GetLightingColor() {
    const Lighting& l = g_lighting.get();
    // Also catches a negative intensity, which would push the blend beyond white. At 0.25 the
    // result is 0.75 of white plus 0.25 of the background.
    if (l.intensity <= 0.0f) return engine::Color::white();
    return engine::Color::white() * (1.0f - l.intensity) + l.background * l.intensity;
}

// Writes the shared values only: no camera or overlay is switched and no tint table is uploaded.
void LightingCamera::SetLighting(float intensity, engine::Color background) {
    g_lighting->intensity = intensity;
    g_lighting->background = background;
}

void LightingCamera::SetBackgroundColor(engine::Color c) {
    LightingCamera* live = Instance();
    if (!live) return;
    g_lighting->background = c;
    live->UploadTint();
}

void LightingCamera::Awake() {
    g_lighting->intensity = 0.0f;
    g_lighting->instance = this;
    if (thisCamera) thisCamera->SetEnabled(false);
    if (effectScript) effectScript->SetEnabled(false);
}

void LightingCamera::OnDestroy() {
    // Another camera may have taken the place in its own Awake, and its entry must survive this
    // one's end.
    if (g_lighting->instance == this) g_lighting->instance = nullptr;
}

void LightingCamera::OnEnable() {
    EnsureTarget();
}

void LightingCamera::EnsureTarget() {
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (!renderer || !thisCamera || target_) return;
    // A divisor below 1 counts as 1, so zero cannot divide; a width of 1920 with 4 gives 480.
    const int down = bufferDownSample > 0 ? bufferDownSample : 1;
    target_ = &renderer->CreateRenderTarget(renderer->screenWidth() / down,
                                            renderer->screenHeight() / down, "Lighting");
    thisCamera->SetTargetTexture(target_);
    if (effectScript) effectScript->mask = target_->texture;
    UploadTint();
}

void LightingCamera::OnDisable() {
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    // The camera and the overlay let go of the target before it is released, so neither keeps
    // pointing at it.
    if (thisCamera) thisCamera->SetTargetTexture(nullptr);
    if (effectScript) effectScript->mask = nullptr;
    if (renderer && target_) renderer->ReleaseRenderTarget(*target_);
    target_ = nullptr;
}

void LightingCamera::UploadTint() {
    if (!effectScript) return;
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (!renderer) return;
    const engine::Image table = grading_lookups::Tinted(g_lighting->background);
    if (!tintTable_)
        tintTable_ = &renderer->CreateTexture(table, "Night tint", engine::FilterMode::Bilinear);
    else
        renderer->UpdateTexture(*tintTable_, table);
    effectScript->lookupTexture = tintTable_;
}

void LightingCamera::Update() {
    if (forceTestLighhtingIntensity >= 0.0f && forceTestLighhtingIntensity != g_lighting->intensity)
        SetIntensity(forceTestLighhtingIntensity);
}

void LightingCamera::SetIntensity(float m) {
    g_lighting->intensity = m;
    const bool on = m > 0.0f;
    if (on) EnsureTarget();
    if (thisCamera) thisCamera->SetEnabled(on);
    if (effectScript) {
        effectScript->SetEnabled(on);
        effectScript->blend = m;
    }
}

KAVOX_REGISTER(LightingCamera) {}
