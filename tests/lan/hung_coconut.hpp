#pragma once
// A coconut hung at a place of the running engine as a palm grows its own:
// asleep until something knocks it, under the id every peer gives the level's
// objects in the order they are made.

#include "engine/engine.hpp"
#include "net/registry.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "projectiles/projectile_templates.hpp"

namespace lan_test {

inline Coconut* HangCoconut(float x, float y) {
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* nut = e.FindTemplate(projectile_templates::kCoconut);
    auto& go = e.Instantiate(*nut, {x, y, 0.0f}, engine::Quaternion::identity());
    auto* c = go.GetComponent<Coconut>();
    c->SetToDisable(true);
    c->seed = 5;
    Registry::RegisterDeterminsiticGameObject(go);
    return c;
}

}  // namespace lan_test
