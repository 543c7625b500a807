#pragma once
// The names of the shots and grenades the level's units fire, by which the heroes and enemies
// fire them; each kind registers its template beside its class (projectile_registry.hpp).
// Register makes them, and puts the networked ones in the spawnable list.

namespace engine {
class Engine;
}

namespace projectile_templates {

inline constexpr const char* kHeroBullet = "Bullet";
inline constexpr const char* kHeroBulletFast = "Bullet Fast";
inline constexpr const char* kMookBullet = "Bullet Mook";
inline constexpr const char* kBarageBullet = "Bullet Barage";
inline constexpr const char* kGrenade = "Grenade";
inline constexpr const char* kRocket = "Rocket";
// The rocket that turns towards the point or hero it is given.
inline constexpr const char* kRocketSeeking = "Rocket Seeking";
// The shell a gun throws out at each shot (a piece of debris, seen only).
inline constexpr const char* kBulletShell = "Bullet Shell";
// The grenades that burn, gas, flash or split, and the things thrown that only break.
inline constexpr const char* kMolotov = "Molotov";
inline constexpr const char* kMolotovFire = "Molotov Fire";
inline constexpr const char* kClusterGrenade = "Cluster Grenade";
inline constexpr const char* kSmallGrenade = "Small Grenade";
inline constexpr const char* kTearGasGrenade = "Tear Gas Grenade";
inline constexpr const char* kFlashBang = "Flash Bang";
inline constexpr const char* kCoconut = "Coconut";
inline constexpr const char* kMartiniGlass = "Martini Glass";
inline constexpr const char* kTrashBag = "Trash Bag";

void Register(engine::Engine& e);

}  // namespace projectile_templates
