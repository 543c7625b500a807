#include "presentation/backdrop/starfield.hpp"

#include <algorithm>
#include <cmath>

#include "effects/content/effects_art.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "presentation/weather/weather_controller.hpp"

namespace {
// The stars' own stream: the night sky draws nothing from the effects' stream.
engine::SeededStream& Stars() {
    static thread_local engine::SeededStream stream(0x57a125);
    return stream;
}
float Value() {
    return static_cast<float>(Stars().NextDouble());
}
}  // namespace

void StarTwinkle::Start() {
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    counter = 5.0f * Value() - 5.1f;
    baseScale = transform().localScale().x;
}

void StarTwinkle::Update() {
    engine::SpriteSM* s = sprite.get();
    if (!s) return;
    const float dt = engine::Time::deltaTime();
    counter += 1.5f * dt;
    if (counter < 0.0f) {
        s->SetEnabled(false);
    } else if (counter < 1.0f) {
        const float scale = baseScale * std::pow(counter, 0.25f);
        transform().SetLocalScale({scale, scale, scale});
        const float alpha = counter < 0.5f ? std::clamp(5.0f * counter, 0.0f, 1.0f)
                                           : std::clamp(5.0f - 5.0f * counter, 0.0f, 1.0f);
        s->SetColor({1, 1, 1, alpha});
        s->SetEnabled(true);
        transform().SetLocalRotation(
            transform().localRotation() *
            engine::Quaternion::Euler({0, 0, -(200.0f * counter + 10.0f) * dt}));
    } else {
        counter = 2.0f * Value() - 5.0f;
        s->SetEnabled(false);
    }
}

namespace starfield {

void Dress(engine::GameObject& sky, float width, float height, int sortingOrder) {
    engine::GameObject& stars = sky.CreateChild("Stars");
    stars.AddComponent<SwitchOnAtNight>();
    constexpr int kStars = 40;
    for (int i = 0; i < kStars; ++i) {
        engine::GameObject& star = stars.CreateChild("Star");
        // Over the upper half of the sky, a little in front of it.
        star.transform().SetLocalPosition(
            {(Value() - 0.5f) * width, Value() * 0.5f * height, -0.1f});
        const float size = 8.0f + 8.0f * Value();
        if (engine::SpriteSM* s =
                EffectsArt::Get().AddSprite(star, "sky_bits", "star", size, true)) {
            s->SetSortingOrder(sortingOrder);
            s->SetEnabled(false);
        }
        star.AddComponent<StarTwinkle>();
    }
}

}  // namespace starfield

KAVOX_REGISTER(StarTwinkle) {}
