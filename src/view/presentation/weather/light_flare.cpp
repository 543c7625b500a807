/*
 * Moves a sprite along x each frame and sets its alpha from how far it is from the x that Start
 * recorded.
 */
#include "presentation/weather/light_flare.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"

KAVOX_REGISTER(LightFlare) {}

// The cap holds the alpha at 0.3 until d passes about 0.55 of distance; at three quarters of it,
// 1.5 × 0.0625 gives about 0.09.
float LightFlare::AlphaAt(float d) const {
    const float near = std::clamp(1.0f - d / distance, 0.0f, 1.0f);
    return 1.5f * std::min(near * near, 0.2f);
}

void LightFlare::Start() {
    startX = transform().localPosition().x;
}

void LightFlare::Update() {
    engine::Vector3 p = transform().localPosition();
    const float d = std::abs(p.x - startX);
    if (sprite) {
        engine::Color c = sprite->color();
        c.a = AlphaAt(d);
        sprite->SetColor(c);
    }
    if (d > distance) Direction = -Direction;
    p.x += speed * engine::Time::deltaTime() * static_cast<float>(Direction);
    transform().SetLocalPosition(p);
}
