#pragma once
// The oily look of a character: its body and its gun darken and go brown with
// the oil on them (`oilLevel`, 0 to 1), on their own copies of their materials,
// and take their own pictures back once the oil has worn off.

#include <algorithm>

#include "engine/render/material.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "units/character_controller.hpp"

namespace oily_look {

// The tint of a coat of `level`: white when clean, a dark oily brown when
// soaked.
inline engine::Color Tint(float level) {
    const float k = std::clamp(level, 0.0f, 1.0f);
    return {1.0f - 0.65f * k, 1.0f - 0.7f * k, 1.0f - 0.75f * k, 1.0f};
}

inline void Paint(engine::RenderComponent* r, float level) {
    if (r == nullptr || !r->sharedMaterial()) return;
    engine::Material& m = r->material();
    m.SetShader(engine::ShaderKind::UnlitTinted);
    m.SetFloat("_Oily", level);
    m.SetColor("_TintColor", Tint(level));
}

// Shows the unit's coat of oil.
inline void Show(TestMarvadiAnim& unit) {
    Paint(unit.Sprite(), unit.oilLevel);
    Paint(unit.gunSprite.get(), unit.oilLevel);
}

// The coat wears off with time; the body takes its own material back when
// it is gone, the gun its clean tint.
inline void Fade(TestMarvadiAnim& unit, float dt) {
    if (!unit.isInOil) return;
    unit.oilLevel = std::clamp(unit.oilLevel - dt, 0.0f, 1.0f);
    if (unit.oilLevel > 0.0f) {
        Show(unit);
        return;
    }
    unit.isInOil = false;
    if (engine::SpriteSM* body = unit.Sprite(); body != nullptr && unit.defaultMaterial)
        body->SetSharedMaterial(unit.defaultMaterial);
    else
        Paint(unit.Sprite(), 0.0f);
    Paint(unit.gunSprite.get(), 0.0f);
}

}  // namespace oily_look
