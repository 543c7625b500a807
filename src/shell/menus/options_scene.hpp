#pragma once
// The options screen and its sub-screens as the main menu scene holds them.

namespace engine {
class GameObject;
struct Texture;
}  // namespace engine

class Menu;
class OptionsMenu;

namespace options_scene {

// Builds them under the scene's canvas, linked to the main menu; they start
// hidden. Answers the options screen.
OptionsMenu* Build(engine::GameObject& canvas, Menu& mainMenu, engine::Texture* sheet);

}  // namespace options_scene
