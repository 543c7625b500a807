/*
 * Fades a sprite out over its life and then gives the object back through its pool helper. A
 * creator may set colour and material before the sprite is looked up, so both are parked in the
 * set…To fields, and EffectFirstUpdate applies them once the component is found. Update then
 * counts life down, derives the alpha from it and ends the effect at zero. The derived fader runs
 * the same cycle but repeats the update in full, because it also tints the material and resizes
 * the quad.
 */
#include "effects/sprites/fader_sprite.hpp"

KAVOX_REGISTER(FaderSprite) {}
KAVOX_REGISTER(FaderSpriteHaldorn) {}

using Effects::IPoolableEffectExtensions;

namespace {
// The alpha of a fade at this point of the life.
float FadeAlpha(float life, float maxLife, float fadeM) {
    // The fade starts at fadeM, not at full alpha: with fadeM 0.7, half of the life left gives
    // 0.35. A maxLife of zero gives 0 instead of a division by zero.
    return maxLife > 0.0f ? life / maxLife * fadeM : 0.0f;
}
}  // namespace

// ---- FaderSprite ----

void FaderSprite::SetColor(engine::Color color) {
    if (sprite) {
        sprite->SetColor(color);
        return;
    }
    setColorTo = color;
    mustSetColor = true;
}

void FaderSprite::SetMaterial(std::shared_ptr<engine::Material> material, engine::Vector2 lowerLeft,
                              engine::Vector2 pixelDimensions, engine::Vector3 offset) {
    setMaterialTo = std::move(material);
    setLowerLeftTo = lowerLeft;
    setPixelDimensionsTo = pixelDimensions;
    setOffsetTo = offset;
    mustSetMaterial = true;
}

void FaderSprite::Start() {
    EffectFirstUpdate();
}

void FaderSprite::EffectFirstUpdate() {
    SetDoneFirstUpdate(true);
    sprite = GetComponent<engine::SpriteSM>();
    // Life is refilled from maxLife here, so a creator must set maxLife before the first update.
    life = maxLife;
    if (!sprite) return;
    if (mustSetColor) sprite->SetColor(setColorTo);
    if (mustSetMaterial) {
        sprite->SetSharedMaterial(setMaterialTo);
        sprite->SetLowerLeftPixel(setLowerLeftTo);
        sprite->SetPixelDimensions(setPixelDimensionsTo);
        sprite->SetSize(setPixelDimensionsTo.x, setPixelDimensionsTo.y);
        sprite->SetOffset(setOffsetTo + engine::Vector3{0, 0, 1});
    }
}

void FaderSprite::EffectResurrect() {
    mustSetColor = false;
    setColorTo = engine::Color::black();
    // With no sprite, SetColor parks the next colour until EffectFirstUpdate looks the component
    // up again.
    sprite = nullptr;
}

void FaderSprite::EffectDie() {
    IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void FaderSprite::Update() {
    IPoolableEffectExtensions::FirstUpdateFromPool(*this);
    const float dt = engine::Time::deltaTime();
    life -= dt;
    if (sprite) {
        engine::Color c = sprite->color();
        c.a = FadeAlpha(life, maxLife, fadeM);
        sprite->SetColor(c);
    }
    if (life <= 0.0f) {
        EffectDie();
    } else if (moveForwards) {
        transform().SetLocalPosition(transform().localPosition() + engine::Vector3{0, 0, dt});
    }
    if (shouldDisableSprite && sprite) sprite->SetEnabled(false);
}

// ---- FaderSpriteHaldorn ----

void FaderSpriteHaldorn::EffectFirstUpdate() {
    FaderSprite::EffectFirstUpdate();
    if (sprite && mustSetMaterial && shader) {
        sprite->material().SetShader(*shader);
        sprite->material().SetColor(setColorTo);
    }
}

void FaderSpriteHaldorn::EffectResurrect() {
    FaderSprite::EffectResurrect();
    mustSetMaterial = false;
    setMaterialTo = nullptr;
    setLowerLeftTo = setPixelDimensionsTo = {};
    setOffsetTo = {};
}

void FaderSpriteHaldorn::Update() {
    IPoolableEffectExtensions::FirstUpdateFromPool(*this);
    const float dt = engine::Time::deltaTime();
    life -= dt;
    if (sprite) {
        engine::Color c = sprite->color();
        c.a = FadeAlpha(life, maxLife, fadeM);
        sprite->SetColor(c);
        if (sprite->sharedMaterial() || mustSetMaterial) sprite->material().SetColor(c);
        if (growToSize != 1.0f) {
            // Scaled from the stored pixel size, not the current one, so growth does not compound:
            // growToSize 1.5 at half life gives 1.25.
            const float s = 1.0f + (growToSize - 1.0f) * (1.0f - life / maxLife);
            sprite->SetSize(s * setPixelDimensionsTo.x, s * setPixelDimensionsTo.y);
            transform().SetPosition(transform().position() + engine::Vector3{0, 0, dt});
        }
    }
    if (life <= 0.0f) {
        EffectDie();
    } else if (moveForwards) {
        transform().SetLocalPosition(transform().localPosition() + engine::Vector3{0, 0, dt});
    }
}
