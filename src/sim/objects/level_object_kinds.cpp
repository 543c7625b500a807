/*
 * Joins spawn points and scouts' interest points to the map's lookups. Both register themselves as
 * they come alive; an interest point also keeps the cell it stands in, and Use takes it out again.
 * The two spawn point names register the same template with the same arguments.
 */
#include "objects/level_object_kinds.hpp"

#include "engine/render/render_component.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/mook_door.hpp"
#include "players/hero_controller.hpp"
#include "terrain/cage.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"
#include "vehicles/helicopter_kinds.hpp"

KAVOX_REGISTER(AlienTelepathyTrigger) {}
KAVOX_REGISTER(TargetableObject) {}
KAVOX_REGISTER(CameraBlockers) {}
KAVOX_REGISTER(ScoutMookInterestPoint) {}
// A spawn point is a place, not a thing: the hero shows where it is.
KAVOX_LEVEL_OBJECT("Spawn Point", [](engine::Engine& e, const std::string& name) {
    theme_templates::ObjectTemplate<SpawnPoint>(e, name, {}, nullptr);
});
KAVOX_LEVEL_OBJECT("Spawn Point Invisible", [](engine::Engine& e, const std::string& name) {
    theme_templates::ObjectTemplate<SpawnPoint>(e, name, {}, nullptr);
});

KAVOX_REGISTER(SpawnPoint) {}
void SpawnPoint::Awake() {
    Map::RegisterSpawnPoint(this);
}

void SpawnPoint::Update() {
    // While editing, the component stays enabled and asks again on the next update, so it hides on
    // the first one after editing ends.
    if (Map::State().isEditing) return;
    SetEnabled(false);
    if (auto* r = gameObject().GetComponent<engine::RenderComponent>()) r->SetEnabled(false);
}

void SpawnPoint::OnDestroy() {
    // The cage may be unset or already gone, in which case there is nothing to destroy.
    if (CageTemporary* c = cage.get()) gameObject().engine().Destroy(c->gameObject());
}

// ---- the scouts' interest points ----

void ScoutMookInterestPoint::TakeCell() {
    const auto p = transform().position();
    collumn = Map::GetCollumn(p.x);
    row = Map::GetRow(p.y);
}

void ScoutMookInterestPoint::Start() {
    Map::RegisterMookInterestPoint(this);
    mookDoor = GetComponent<MookDoor>();
    TakeCell();
}

void ScoutMookInterestPoint::Update() {
    // Without the flag the cell stays the one taken in Start, even if the object moves.
    if (updatePosition) TakeCell();
}

void ScoutMookInterestPoint::Use() {
    if (!removeOnUse) return;
    // Leaves the map before it is destroyed, so that the map does not hand out a point that is
    // gone.
    Map::RemoveMookInterestPoint(this);
    engine::Destroy(*this);
}
