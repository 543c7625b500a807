/*
 * Hands a waver clock and a strength to an image material on each update and blits the finished
 * picture through it. Start switches the haze off at a low post-effects level, whereas PostFXCheck
 * deactivates its whole object.
 */
#include "effects/image/heat_haze.hpp"

#include <algorithm>
#include <cmath>

#include "engine/time/time.hpp"
#include "presentation/camera/camera_controller.hpp"

void PostFXCheck::Start() {
    if (CameraController::ScreenPostFXLevel() < requiredLevel) gameObject().SetActive(false);
}

float HeatHaze::Strength(float height) {
    const float h = std::clamp(height, 0.0f, 1.0f);
    // Without this cut the sine would go negative in the upper half: height 0.75 would give -1.
    if (h >= 0.5f) return 0.0f;
    // A hump: 0 at 0, 1 at 0.25, 0 at 0.5 (the shader's).
    return std::sin(h * 2.0f * 3.14159265f);
}

void HeatHaze::Start() {
    if (CameraController::ScreenPostFXLevel() < 1) SetEnabled(false);
}

void HeatHaze::Update() {
    if (!heatMat) return;
    heatMat->SetFloat("_HazeTime", static_cast<float>(engine::Time::time()) * waverSpeed);
    heatMat->SetFloat("_HazeStrength", strength);
}

void HeatHaze::OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                             engine::RenderTarget& destination) {
    context.Blit(source, destination, heatMat);
}

namespace heat_haze {

void Dress(engine::GameObject& camera) {
    auto& haze = camera.AddComponent<HeatHaze>();
    haze.ownMaterial =
        std::make_shared<engine::ImageMaterial>(engine::ImageShader::HeatHaze, "Heat haze");
    // heatMat is a bare pointer, so ownMaterial has to hold the material for as long as the haze
    // uses it.
    haze.heatMat = haze.ownMaterial.get();
}

}  // namespace heat_haze

KAVOX_REGISTER(PostFXCheck) {}
KAVOX_REGISTER(HeatHaze) {}
