/*
 * Shows the sprite sheet frame that fits range, hidden until the appear delay runs out, then
 * counts the disappear delay down and hands the effect back to its pool.
 */
#include "effects/explosions/explosion_range_pop.hpp"

#include <algorithm>

KAVOX_REGISTER(ExplosionRangePop) {}

void ExplosionRangePop::Reset() {
    _curDisappearDelay = delayBeforeDisappear;
    _curAppearDelay = delayBeforeAppear;
}

void ExplosionRangePop::EffectDie() {
    Effects::IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void ExplosionRangePop::EffectFirstUpdate() {
    SetDoneFirstUpdate(true);
    totalLife = _curDisappearDelay;
    sprite = GetComponent<engine::SpriteSM>();
    // One frame for each 8 units of range above 24, rounded down: range 40 gives k = 2, pixel 256;
    // ranges under 24 use frame 0.
    const int k = static_cast<int>(std::clamp(range - 24.0f, 0.0f, 100000.0f)) / 8;
    if (sprite) {
        sprite->SetLowerLeftPixel(128.0f * static_cast<float>(k), 128.0f);
        sprite->SetEnabled(!(_curAppearDelay > 0.0f));
    }
    if (grow) transform().SetLocalScale({0.1f, 0.1f, 0.1f});
}

void ExplosionRangePop::Update() {
    Effects::IPoolableEffectExtensions::FirstUpdateFromPool(*this);
    const float dt = engine::Time::deltaTime();
    if (_curAppearDelay > 0.0f) {
        _curAppearDelay -= dt;
        if (_curAppearDelay <= 0.0f && sprite) sprite->SetEnabled(true);
        return;
    }
    if (_curDisappearDelay < 0.0f) {
        EffectDie();
        return;
    }
    _curDisappearDelay -= dt;
    if (grow) {
        // Full size comes at half of totalLife: with 0.025 in total and 0.0125 left, f is already
        // 1.
        const float f = std::clamp(2.0f * (1.0f - _curDisappearDelay / totalLife), 0.0f, 1.0f);
        transform().SetLocalScale({f, f, f});
    }
}
