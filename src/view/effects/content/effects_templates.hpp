#pragma once
// The effect templates of the level, each a registered engine template named
// "FX <slot>" after the effects controller's slot it fills, with its look drawn
// from the generated art. The values of a kind of effect sit in one table per
// kind in effects_templates.cpp.

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class EffectsController;

namespace effects_content {

// Registers every effect template once per engine (a second call does nothing).
void RegisterTemplates(engine::Engine& engine);
// Points the controller's template slots at the templates (registering them first).
void FillSlots(EffectsController& controller);
// One flying piece of a gib set: a gib showing `cell` of the small particles
// sheet, turning as it flies, leaving blood when `bloody`.
void BuildGibPiece(engine::GameObject& go, const char* cell, bool bloody);
// The name of the template that fills a slot.
inline std::string TemplateName(const std::string& slot) {
    return "FX " + slot;
}

}  // namespace effects_content
