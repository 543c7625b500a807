/*
 * Keeps one live component in g_instance, set by Awake and cleared by OnDestroy, and the static
 * calls act on it or return when there is none. A hot or lightning flash stores its strength in
 * colorM; LateUpdate then runs it down and copies it to the blend. All calls share one
 * colour-grading effect, so a later call replaces the lookup texture and mask of an earlier one.
 */
#include "effects/explosions/full_screen_flash.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "presentation/color_shift.hpp"
#include "units/cutscene_state.hpp"

KAVOX_REGISTER(FullScreenFlashEffect) {}

namespace {
engine::EngineLocal<engine::Ref<FullScreenFlashEffect>> g_instance;

bool MayFlash() {
    return ColorShiftController::CanFlashHot() && !CutsceneState::InCutscene();
}
}  // namespace

FullScreenFlashEffect* FullScreenFlashEffect::instance() {
    return g_instance->get();
}

void FullScreenFlashEffect::Awake() {
    g_instance.get() = this;
}

void FullScreenFlashEffect::OnDestroy() {
    // A newer component may already hold the slot, and its reference must survive this one's end.
    if (g_instance->get() == this) g_instance.get() = nullptr;
}

void FullScreenFlashEffect::Start() {
    colorEffect = GetComponent<engine::ColorGrading>();
    if (colorEffect) colorEffect->SetEnabled(false);
    if (colorMaskCamera) colorMaskRenderTexture = colorMaskCamera->targetTexture();
}

void FullScreenFlashEffect::FlashHot(float m, engine::Vector3 pos) {
    FullScreenFlashEffect* f = instance();
    if (!f || !MayFlash()) return;
    const engine::Vector3 d = f->transform().position() - pos;
    // Distance is taken per axis beyond minRange, the larger axis counting. With ranges 150 and
    // 256, a blast 203 units off on x gives e = 53 and s = half of m.
    const float e = std::clamp(std::max(std::abs(d.x) - f->minRange, std::abs(d.y) - f->minRange),
                               0.0f, 10000.0f);
    const float s = (1.0f - e / (f->maxRange - f->minRange)) * m;
    if (s <= 0.0f) return;
    f->fadeTime = 0.2f;
    f->colorM = s;
    if (f->colorEffect) {
        f->colorEffect->lookupTexture = f->hotFlashTexture;
        f->colorEffect->mask = nullptr;
    }
}

void FullScreenFlashEffect::FlashLightning(float m) {
    FullScreenFlashEffect* f = instance();
    if (!f || !MayFlash()) return;
    f->fadeTime = 0.1f;
    f->colorM = m;
    if (f->colorEffect) {
        f->colorEffect->lookupTexture = f->lightningGlowTexture;
        f->colorEffect->mask = nullptr;
    }
}

void FullScreenFlashEffect::StartMaskedRedGlow(float m) {
    FullScreenFlashEffect* f = instance();
    if (!f) return;
    f->redGlowM = m;
    if (f->colorEffect) {
        f->colorEffect->lookupTexture = f->redGlowTexture;
        f->colorEffect->blend = m;
        f->colorEffect->mask =
            f->colorMaskRenderTexture ? f->colorMaskRenderTexture->texture : nullptr;
    }
}

void FullScreenFlashEffect::Clear() {
    FullScreenFlashEffect* f = instance();
    if (!f) return;
    // With colorM at zero, LateUpdate returns early and cannot switch the effect back on.
    f->colorM = 0.0f;
    if (f->colorEffect) {
        f->colorEffect->blend = 0.0f;
        f->colorEffect->SetEnabled(false);
    }
}

void FullScreenFlashEffect::LateUpdate() {
    const float scale = engine::Time::timeScale();
    if (!(colorM > 0.0f) || !(scale > 0.0f)) return;
    // Dividing by the time scale cancels slow motion. The check above keeps a paused game from
    // dividing by zero.
    colorM -= engine::Time::deltaTime() / fadeTime / scale;
    if (!colorEffect) return;
    if (colorM <= 0.0f) {
        colorEffect->SetEnabled(false);
    } else {
        colorEffect->SetEnabled(true);
        colorEffect->blend = colorM;
    }
}
