#pragma once
// The oily look of a character: while oil is on it (`oilLevel`, 0 to 1) its
// body and its gun draw with materials of their own on the oily shader, made on
// the first touch of oil, whose "_Oily" follows the level: darker and browner
// the more oil, with a wet gloss. Once the oil has worn off both renderers take
// their own materials back. It is only a look: nothing the game decides reads it.

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/render/material.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "units/character_controller.hpp"

namespace oily_look {

inline constexpr std::string_view kShader = "Unlit/Depth Cutout With Image - Oily";

// A coat's look over `texture`, whose cells are `w` by `h` pixels, drawn by the
// coat shader `shader` (the oily one here, the frozen one for ice).
inline std::shared_ptr<engine::Material> CoatMaterial(std::string_view shader, const char* name,
                                                      engine::Texture* texture, int w, int h) {
    auto m = std::make_shared<engine::Material>(engine::ShaderByName(shader), name);
    m->SetMainTexture(texture);
    m->SetVector("_SpriteSize", {static_cast<float>(w), static_cast<float>(h), 0.0f, 0.0f});
    return m;
}

// An oily look over `texture`, whose cells are `w` by `h` pixels.
inline std::shared_ptr<engine::Material> Make(engine::Texture* texture, int w, int h) {
    return CoatMaterial(kShader, "Oily", texture, w, h);
}

inline void SetLevel(TestMarvadiAnim& unit) {
    if (unit._oilyMaterial) unit._oilyMaterial->SetFloat("_Oily", unit.oilLevel);
    if (unit._oilyGunMaterial) unit._oilyGunMaterial->SetFloat("_Oily", unit.oilLevel);
}

// The unit touched oil (its level already raised): the coat shows on body and
// gun, its materials made the first time.
inline void Show(TestMarvadiAnim& unit) {
    unit.TakeDefaultMaterials();
    engine::SpriteSM* gun = unit.gunSprite.get();
    // The gun's own look, unless what it shows is already a coat.
    if (gun != nullptr) {
        const auto& shown = gun->sharedMaterial();
        if (shown && shown != unit._oilyGunMaterial && shown != unit._frozenGunMaterial)
            unit.gunMaterial = shown;
    }
    if (!unit._oilyMaterial && unit.defaultMaterial)
        unit._oilyMaterial = Make(unit.defaultMaterial->mainTexture(), unit.spritePixelWidth,
                                  unit.spritePixelHeight);
    if (!unit._oilyGunMaterial && unit.gunMaterial)
        unit._oilyGunMaterial = Make(unit.gunMaterial->mainTexture(), unit.gunSpritePixelWidth,
                                     unit.gunSpritePixelHeight);
    SetLevel(unit);
    if (engine::SpriteSM* body = unit.Sprite(); body != nullptr && unit._oilyMaterial)
        body->SetSharedMaterial(unit._oilyMaterial);
    if (gun != nullptr && unit._oilyGunMaterial) gun->SetSharedMaterial(unit._oilyGunMaterial);
}

// The coat wears off with time; body and gun take their own materials back
// when it is gone.
inline void Fade(TestMarvadiAnim& unit, float dt) {
    if (!unit.isInOil) return;
    unit.oilLevel = std::clamp(unit.oilLevel - dt, 0.0f, 1.0f);
    SetLevel(unit);
    if (unit.oilLevel > 0.0f) return;
    unit.isInOil = false;
    if (engine::SpriteSM* body = unit.Sprite();
        body != nullptr && unit._oilyMaterial && unit.defaultMaterial)
        body->SetSharedMaterial(unit.defaultMaterial);
    if (engine::SpriteSM* gun = unit.gunSprite.get();
        gun != nullptr && unit._oilyGunMaterial && unit.gunMaterial)
        gun->SetSharedMaterial(unit.gunMaterial);
}

}  // namespace oily_look
