/*
 * Animates two sprite effects. The first waits out a delay, then grows, drifts and fades until its
 * alpha is used up and it goes back to the pool or is destroyed; the second moves along a strip of
 * 512-pixel frames.
 */
#include "effects/sprites/distortion_grow.hpp"

#include <algorithm>

KAVOX_REGISTER(DistortionGrow) {}
KAVOX_REGISTER(HighlightFlare) {}

void DistortionGrow::SetMovement(engine::Vector3 v) {
    velocity = v;
    moving = v.x != 0.0f || v.y != 0.0f;
}

void DistortionGrow::CreationStep() {
    sprite = GetComponent<engine::SpriteSM>();
    // Hidden until Update has run down the delay, or the old size would flash up.
    if (sprite) sprite->SetEnabled(false);
}

void DistortionGrow::EffectResurrect() {
    CreationStep();
    fadeInCounter = 0.0f;
    // A reused object must not drift with its last velocity, so SetMovement has to come after
    // this.
    moving = false;
}

void DistortionGrow::EffectDie() {
    Effects::IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void DistortionGrow::EffectFirstUpdate() {
    SetDoneFirstUpdate(true);
    size = startSize;
    _curAlpha = alpha;
    _curGrowRate = growRate;
    _curDelay = delay;
    if (sprite) {
        sprite->SetColor({1, 1, 1, alphaM});
        sprite->SetSize(startSize, startSize);
    }
}

void DistortionGrow::Update() {
    Effects::IPoolableEffectExtensions::FirstUpdateFromPool(*this);
    float t = engine::Time::deltaTime() * 0.5f;
    const float scale = engine::Time::timeScale();
    // Dividing undoes slow motion: at scale 0.5 a step of 0.005 becomes 0.01. A paused game is
    // left out to avoid dividing by zero.
    if (ignoreTimeScale && scale > 0.0f) t /= scale;
    t = std::clamp(t, 0.0f, 0.033f);
    if (_curDelay > 0.0f) {
        _curDelay -= t;
        return;
    }
    if (moving) transform().SetPosition(transform().position() + velocity * t);
    fadeInCounter += t;
    const float fin = std::clamp(fadeInCounter / fadeInTime, 0.0f, 1.0f);
    if (sprite) sprite->SetEnabled(true);
    _curAlpha -= t;
    size += t * _curGrowRate;
    _curGrowRate *= 1.0f - t * growRateLerpDecrease;
    if (sprite) {
        engine::Color c = sprite->color();
        // Opacity stays full until _curAlpha falls below 0.5, then drops evenly to zero.
        c.a = fin * std::clamp(2.0f * _curAlpha, 0.0f, 1.0f) * alphaM;
        sprite->SetColor(c);
        sprite->SetSize(size, size);
    }
    if (_curAlpha < 0.0f) EffectDie();
}

void HighlightFlare::Update() {
    frameDelay += engine::Time::deltaTime();
    if (frameDelay <= 0.05f) return;
    frameDelay = 0.0f;
    if (animFrame < 6)
        animFrame += 1;
    else
        animFrame -= 1;
    if (auto* s = GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(512.0f * static_cast<float>(animFrame), 64.0f);
}
