#pragma once
// The walking mech (mech_templates.cpp), drawn from the generated "mech" and
// "mech_weapons" sheets: its turn sprite, the rig, its brain and the four
// weapons on its shoulder platform. A level's miniboss cell of variation 4
// places it.

#include "engine/engine.hpp"

namespace vehicle_templates {

inline constexpr const char* kWalkingMech = "Walking Mech";

void RegisterMech(engine::Engine& e);

}  // namespace vehicle_templates
