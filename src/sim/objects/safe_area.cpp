/*
 * Puts a shelter's transform on the sandstorm's list in Start, takes the same one off in
 * OnDestroy, and registers the template for shelters.
 */
#include "objects/safe_area.hpp"

#include "engine/render/sprite_sm.hpp"
#include "terrain/theme_templates.hpp"
#include "wind/sandstorm.hpp"

namespace World {

void DoodadSafeArea::Start() {
    Doodad::Start();
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    Sandstorm::AddSafeArea(transform());
}

void DoodadSafeArea::OnDestroy() {
    // Leaves before the base clean-up, so the list keeps no transform of a destroyed object.
    Sandstorm::RemoveSafeArea(transform());
    Doodad::OnDestroy();
}

void DoodadSafeArea::RegisterTemplates(engine::Engine& e) {
    theme_templates::ObjectTemplate<DoodadSafeArea>(
        e, kSafeAreaTemplate, {"oil", "safe_area"}, nullptr,
        [](DoodadSafeArea& a) { a.attatchToTerrain = false; });
}

}  // namespace World

KAVOX_REGISTER(World::DoodadSafeArea) {}
