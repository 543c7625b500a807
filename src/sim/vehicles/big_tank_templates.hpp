#pragma once
// The big tank with the ordinary turrets: the giant tank's hull (the big tank
// and a tank's brain) carrying a cannon, a chaingun, a rocket battery or a
// soldier launcher, half as large again as a tank's. The hull is drawn from
// the "big_tank" sheet, the turrets from the "ground_vehicles" sheet.

#include "engine/engine.hpp"

namespace vehicle_templates {

inline constexpr const char* kBigTankCannon = "Jungle Mook Big Tank Cannon";
inline constexpr const char* kBigTankChaingun = "Jungle Mook Big Tank Chaingun";
inline constexpr const char* kBigTankRockets = "Jungle Mook Big Tank Rockets";
inline constexpr const char* kBigTankMookLauncher = "Jungle Mook Big Tank Mook Launcher";

void RegisterBigTanks(engine::Engine& e);
// What a level's vehicle cell of variation `v` places of these: 16 the
// cannon, 17 the rocket battery, 18 the soldier launcher, 19 the chaingun;
// null for the others.
const char* BigTankTemplate(int v);

}  // namespace vehicle_templates
