#pragma once
// The walking mech (mech_templates.cpp), drawn from the generated "mech" and
// "mech_weapons" sheets: its turn sprite, the rig, its brain and the four
// weapons on its shoulder platform. A level's miniboss cell of variation 4
// places it.

#include "engine/engine.hpp"

class Mech;

namespace vehicle_templates {

inline constexpr const char* kWalkingMech = "Walking Mech";

void RegisterMech(engine::Engine& e);

// Builds the walking mech on `go` with the body that `addBody` adds (the mech
// or a kind of it), its hull at 100 and its chain guns at 30 before the
// caller's changes.
void MakeMechAs(engine::GameObject& go, Mech& (*addBody)(engine::GameObject&));

}  // namespace vehicle_templates
