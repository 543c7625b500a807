#pragma once
// The giant tank (the big tank carrying the massive gun, under a cover of
// leaves) and the drill carrier, drawn from the generated "big_tank",
// "big_tank_bits" and "drill_carrier" sheets.

#include "engine/engine.hpp"

namespace vehicle_templates {

inline constexpr const char* kMookMammothTank = "Jungle Mook Mammoth Tank";
inline constexpr const char* kMookDrillCarrier = "Jungle Mook Drill Carrier";

// Needs the leaf bits of the blimp's templates (RegisterBlimpAndGuns) first.
void RegisterBigGuns(engine::Engine& e);
// What a level's vehicle cell of variation `v` places of these: 4 the drill
// carrier; null for the others.
const char* BigGunsVehicleTemplate(int v);
// What a level's miniboss cell of variation `v` places of these: 0 the giant
// tank; null for the others.
const char* BigGunsMinibossTemplate(int v);

}  // namespace vehicle_templates
