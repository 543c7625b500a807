#pragma once
// A ring that grows quickly, slows and fades: muzzle glows, the white pop of an
// explosion, wobble rings and heat waves. It runs on half-speed effect time.
// HighlightFlare plays a short flare and then flickers between its last frames.

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"

class DistortionGrow : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(DistortionGrow, engine::Behaviour)

  public:
    DistortionGrow() = default;
    engine::Ref<engine::SpriteSM> sprite;
    float alpha = 1.0f;
    float alphaM = 1.0f;
    float delay = 0.0f;
    float startSize = 24.0f;
    float growRate = 32.0f;
    float growRateLerpDecrease = 3.0f;
    float size = 24.0f;
    float fadeInTime = 0.4f;
    float fadeInCounter = 0.0f;
    engine::Vector3 velocity;
    bool moving = false;
    bool ignoreTimeScale = false;
    float _curAlpha = 0.0f, _curGrowRate = 0.0f, _curDelay = 0.0f;

    void SetMovement(engine::Vector3 v);

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override;

    void Awake() override { CreationStep(); }
    void Start() override { EffectFirstUpdate(); }
    void Update() override;

  private:
    void CreationStep();
};

class HighlightFlare : public engine::Behaviour {
    KAVOX_COMPONENT(HighlightFlare, engine::Behaviour)

  public:
    HighlightFlare() = default;
    int animFrame = 0;
    float frameDelay = 0.0f;
    void Update() override;
};
