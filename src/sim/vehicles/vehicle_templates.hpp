#pragma once
// The vehicles' templates, drawn from the generated "helicopter",
// "helicopter_parts", "helicopter_gibs" and "truck" sheets (nothing is drawn
// without a renderer or the art; the parts that steer the vehicles are there
// either way).

#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine {
class SpriteSM;
enum class SpriteAnchor;
}  // namespace engine

namespace vehicle_templates {

// ---- the parts' looks, for every vehicle's template ----
// The sprite of the cell `cell` of the generated sheet `sheet` on `go`,
// anchored at `anchor` (null without the art).
engine::SpriteSM* Sprite(engine::GameObject& go, const char* sheet, const char* cell,
                         engine::SpriteAnchor anchor);
// The sprite on `go` cycles through `frames` cells, `perSecond` a second, from
// the start and for ever (a rotor).
void Spin(engine::GameObject& go, int frames, float perSecond);

// The helicopter's gib set, and the name of the look that makes its holder and
// pieces (see feedback/template_dressing.hpp).
inline constexpr const char* kHelicopterGibs = "Helicopter Gibs";

// The helicopter: its turning body, top and tail rotors, the ladder holder with
// the ladder under it, the ladder's trigger on the layer "Finish" and the
// pieces it breaks into ("Helicopter Gibs"). Hidden until it is called.
void RegisterHelicopter(engine::Engine& e, const std::string& name);
// The truck heroes ride in with, its two blood drips and its audio source.
void RegisterHeroTransport(engine::Engine& e, const std::string& name);
// The little car left where a hero who drives one arrives by portal: a
// destroyable doodad that bursts into metal and glass.
void RegisterArrivalCar(engine::Engine& e, const std::string& name);

// ---- the enemy's ground vehicles (ground_vehicle_templates.cpp) ----
// The tanks (cannon, chaingun, rockets, soldier launcher), drawn from the
// generated "ground_vehicles" sheet.
void RegisterGroundVehicles(engine::Engine& e);
// The template a level's vehicle cell of variation `v` places, or null for a
// vehicle the game does not have yet.
const char* GroundVehicleTemplate(int v);
inline constexpr const char* kTankCannon = "Jungle Tank Cannon";
inline constexpr const char* kTankChaingun = "Jungle Tank Chaingun";
inline constexpr const char* kTankRockets = "Jungle Tank Rockets";
inline constexpr const char* kTankMookLauncher = "Jungle Tank Mook Launcher";
// The vehicles a level's trigger may spawn over the network, and the bike a
// carrier makes ("Mook Motor Bike", motor_bike_templates.hpp).
inline std::vector<const char*> SpawnedVehicles() {
    return {kTankRockets, kTankMookLauncher, "Mook Motor Bike"};
}

// The troop truck and the armoured personnel carrier (ground_vehicle_templates.cpp),
// drawn from the generated "trucks" sheet.
inline constexpr const char* kMookTruck = "Jungle Mook Truck";
inline constexpr const char* kMookAPC = "Jungle Mook APC";
inline constexpr const char* kMookArtilleryTruck = "Jungle Mook Artillery Truck";
inline constexpr const char* kMookDumpTruck = "Jungle Mook Dump Truck";

}  // namespace vehicle_templates

namespace vehicle_templates {

// ---- the enemy's aircraft (air_vehicle_templates.cpp) ----
// The troop helicopter, drawn from the generated "air_vehicles" sheet.
void RegisterAirVehicles(engine::Engine& e);
// The aircraft a level's vehicle cell of variation `v` places, or null.
const char* AirVehicleTemplate(int v);
inline constexpr const char* kMookopter = "Jungle Mookopter";

}  // namespace vehicle_templates
