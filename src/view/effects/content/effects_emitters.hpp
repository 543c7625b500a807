#pragma once
// The level's particle emitters, one per effects slot and per theme debris slot:
// the art each is dressed with, its sizes and lives, and how its particles move
// once out (falling and bleeding on the terrain, floating, sparking, hanging).

namespace engine {
class GameObject;
}
class EffectsController;
class EffectsHolderTheme;

namespace effects_content {

// Makes the controller's emitters under `root` and the theme's under `themeObject`.
void AddEmitters(engine::GameObject& root, EffectsController& controller,
                 engine::GameObject& themeObject, EffectsHolderTheme& theme);

}  // namespace effects_content
