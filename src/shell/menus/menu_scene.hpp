#pragma once
// The main menu scene ("MainMenu"): the backdrop, the title and every menu of
// the title screen on one canvas (the main menu, the campaign menus, the
// options and their sub-menus), linked to each other.

#include <string>

#include "engine/engine.hpp"

namespace engine {
struct Texture;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace menu_scene {

// Registers the scene with the engine.
void Register(engine::Engine& e);

// The menus' sheet from the art folder (none without a renderer or art).
engine::Texture* MenuSheet(engine::Engine& e);

// A menu's element: centred on the screen, its top `top` canvas units above
// the middle. The object is made inactive; the caller adds the menu and then
// activates it.
engine::ui::RectTransform& MenuElement(engine::GameObject& canvas, const std::string& name,
                                       float top);

// A canvas text element with the menus' font (a localised one when `key` is
// not empty).
engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& key,
                        float size, engine::Vector2 anchor, engine::Vector2 extent);

}  // namespace menu_scene
