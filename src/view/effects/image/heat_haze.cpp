#include "effects/image/heat_haze.hpp"

#include <algorithm>
#include <cmath>

#include "effects/content/effects_art.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "presentation/camera/camera_controller.hpp"

void PostFXCheck::Start() {
    if (CameraController::ScreenPostFXLevel() < requiredLevel) gameObject().SetActive(false);
}

float HeatHaze::Strength(float height) {
    const float h = std::clamp(height, 0.0f, 1.0f);
    if (h >= 0.5f) return 0.0f;
    // A hump: 0 at 0, 1 at 0.25, 0 at 0.5.
    return std::sin(h * 2.0f * 3.14159265f);
}

void HeatHaze::Update() {
    const float dt = engine::Time::deltaTime();
    const auto t = static_cast<float>(engine::Time::time());
    for (Band& b : bands) {
        engine::SpriteSM* s = b.sprite.get();
        if (!s) continue;
        b.height += riseSpeed * dt;
        if (b.height > 0.5f) b.height -= 0.5f;
        const float x = waver * std::sin(t * waverSpeed + b.phase);
        const float y = (b.height - 0.5f) * viewHeight;
        s->transform().SetLocalPosition({x, y, 3.0f});
        // A shimmer on top of the rise.
        const float shimmer = 0.75f + 0.25f * std::sin(t * 7.0f + b.phase * 3.0f);
        engine::Color c = s->color();
        c.a = maxAlpha * Strength(b.height) * shimmer;
        s->SetColor(c);
    }
}

namespace heat_haze {

void Dress(engine::GameObject& camera) {
    engine::GameObject& go = camera.CreateChild("Heat haze");
    go.AddComponent<PostFXCheck>();
    auto& haze = go.AddComponent<HeatHaze>();
    if (auto* cam = camera.GetComponent<engine::Camera>()) {
        haze.viewHeight = 2.0f * cam->orthographicSize();
        haze.viewWidth = haze.viewHeight * cam->aspect();
    }
    // Eight bands spread evenly over the rise, each wavering out of step.
    constexpr int kBands = 8;
    for (int i = 0; i < kBands; ++i) {
        engine::GameObject& band = go.CreateChild("Haze band");
        engine::SpriteSM* s = EffectsArt::Get().AddSprite(band, "sky_bits", "heat_haze", 0.0f, true,
                                                          {1.0f, 0.6f, 0.35f, 0.0f});
        if (!s) continue;
        s->SetSize(haze.viewWidth * 1.1f, haze.viewHeight / 10.0f);
        s->SetSortingOrder(400);
        haze.bands.push_back({s, 1.7f * static_cast<float>(i),
                              0.5f * static_cast<float>(i) / static_cast<float>(kBands)});
    }
}

}  // namespace heat_haze

KAVOX_REGISTER(PostFXCheck) {}
KAVOX_REGISTER(HeatHaze) {}
