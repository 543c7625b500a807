#pragma once
// Afterimages: a copy of a sprite's current frame that fades out over its life.
// Heroes leave trails of FaderSprite; FaderSpriteHaldorn also grows, fades its
// material's colour with the sprite and may swap the shader.

#include <memory>
#include <optional>

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"

class FaderSprite : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(FaderSprite, engine::Behaviour)

  public:
    FaderSprite() = default;
    float maxLife = 1.0f;
    float fadeM = 0.7f;
    bool moveForwards = false;
    bool shouldDisableSprite = false;
    engine::Ref<engine::SpriteSM> sprite;
    float life = 1.0f;
    bool mustSetColor = false;
    engine::Color setColorTo = engine::Color::black();
    bool mustSetMaterial = false;
    std::shared_ptr<engine::Material> setMaterialTo;
    engine::Vector2 setLowerLeftTo, setPixelDimensionsTo;
    engine::Vector3 setOffsetTo;

    void SetColor(engine::Color color);
    void SetMaterial(std::shared_ptr<engine::Material> material, engine::Vector2 lowerLeft,
                     engine::Vector2 pixelDimensions, engine::Vector3 offset);

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override;

    void Start() override;
    void Update() override;
};

// A fader that also grows towards `growToSize`, fades its material's colour with
// the sprite and may swap the material's shader.
class FaderSpriteHaldorn : public FaderSprite {
    KAVOX_COMPONENT(FaderSpriteHaldorn, FaderSprite)

  public:
    FaderSpriteHaldorn() = default;
    float growToSize = 1.0f;
    std::optional<engine::ShaderKind> shader;

    void EffectResurrect() override;
    void EffectFirstUpdate() override;
    void Update() override;
};
