#pragma once
// The puff: a sprite-sheet animation on one quad that plays its frames (and rows,
// loops and a held frame) at a fixed rate, may drift, fall and spin, and ends
// itself back into its pool when its frames run out. Smoke, dust, flashes, pops,
// blood gushes and explosion pieces are puffs of different templates.
// PuffLaserBurn burns out three times as fast once the object it marks is gone or
// hidden.

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"

// Moves a puff by its velocity over `dt`, then lets it fall (with gravity) or
// slows it (without): the drift every puff kind shares.
void DriftPuff(engine::Transform& transform, engine::Vector3& velocity, bool useGravity,
               float gravityM, float dt);

class Puff : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(Puff, engine::Behaviour)

  public:
    Puff() = default;

    engine::Ref<engine::SpriteSM> sprite;
    float counter = 0.0f;
    float frameRate = 0.0667f;
    int frame = 0;
    float delay = 0.0f;
    int spriteSize = 32;
    int frames = 16;
    int rows = 1;
    int loopStartFrame = 0;
    int loopEndFrame = 0;
    int numLoops = 0;
    bool requiresGroundBelow = false;
    int spriteLowerPixel = 32;
    int rowIndex = 1;
    int pauseFrame = -1;
    float pauseTime = 0.0f;
    bool useGravity = false;
    float gravityM = 0.0f;
    bool correctRotation = false;
    bool useLightingMultiplier = false;
    float rotationSpeed = 0.0f;
    int pixelsHeightLoss = 0;
    engine::Vector3 velocity;
    bool ignoreTimeScale = false;
    bool _originalSpriteValsCached = false;
    float _originalSpriteLowerLeft = 0.0f;
    float _originalSpriteHeight = 0.0f;
    float _originalSpriteDimY = 0.0f;
    engine::Color _originalSpriteColor = engine::Color::white();
    int numLoopsRemaining = 0;

    void Delay(float d);
    void SetVelocity(engine::Vector3 v) { velocity = v; }
    void SetColor(engine::Color c);
    void SetRotationSpeed(float r) { rotationSpeed = r; }
    void CropBottom(float heightLoss) { pixelsHeightLoss = static_cast<int>(heightLoss); }

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  protected:
    // The per-frame step; the laser burn adds to it.
    virtual void Step();
    void CreationSteps();
    void ShowCell(float x, float y);
    void SetRendererOn(bool on);
};

class PuffLaserBurn : public Puff {
    KAVOX_COMPONENT(PuffLaserBurn, Puff)

  public:
    PuffLaserBurn() = default;
    engine::Ref<engine::GameObject> attachedGameObject;

  protected:
    void Step() override;
};
