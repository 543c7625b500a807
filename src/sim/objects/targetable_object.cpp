// Targets for homing weapons: where they are and when the map lists them.

#include "engine/physics/collider.hpp"
#include "map/map.hpp"
#include "objects/level_object_kinds.hpp"

// ---- targets for homing weapons ----

namespace {
engine::Vector3 TargetCentre(const TargetableObject& t) {
    if (auto* box = t.GetComponent<engine::BoxCollider>()) return box->bounds().center;
    return t.transform().position();
}
}  // namespace

float TargetableObject::X() const {
    return TargetCentre(*this).x;
}
float TargetableObject::Y() const {
    return TargetCentre(*this).y;
}
void TargetableObject::DisableTargetableObject() {
    Map::RemoveTargetableObject(this);
}
void TargetableObject::EnableTargetableObject() {
    Map::RegisterTargetableObject(this);
}
