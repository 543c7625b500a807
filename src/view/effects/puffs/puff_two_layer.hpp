#pragma once
// The puff on two stacked quads that step together: the stars that circle stunned
// and blinded units. It has no colour cache, no time-scale option and no spin.

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"

class PuffTwoLayer : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(PuffTwoLayer, engine::Behaviour)

  public:
    PuffTwoLayer() = default;

    engine::Ref<engine::SpriteSM> spriteLayer1, spriteLayer2;
    float counter = 0.0f;
    float frameRate = 0.0667f;
    int frame = 0;
    float delay = 0.0f;
    int spriteSize = 32;
    int frames = 16;
    int spriteLowerPixel1 = 32, spriteLowerPixel2 = 32;
    int loops = 0;
    bool useGravity = false;
    float gravityM = 0.0f;
    bool correctRotation = false;
    bool useLightingMultiplier = false;
    engine::Vector3 velocity;
    int _loopsLeft = 0;

    void Delay(float d);
    void SetVelocity(engine::Vector3 v) { velocity = v; }
    // Colours both layers.
    void SetColor(engine::Color c);

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override { SetDoneFirstUpdate(true); }

    void Awake() override { CreationSteps(); }
    void Update() override;
    void LateUpdate() override;

  private:
    void CreationSteps();
    void SetRenderersOn(bool on);
};
