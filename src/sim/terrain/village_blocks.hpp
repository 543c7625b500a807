#pragma once
// The jungle village's blocks and crates: roofs, thatch, wooden walls, hut
// scaffolds, tents, sandbags and statues, and the crates placed with the
// decorations. The jungle's block table hands these kinds to RegisterBlock.

#include <string>

#include "engine/engine.hpp"
#include "map/level_kinds.hpp"

namespace village_blocks {

// Registers the template `name` of a village kind and answers true; false for
// any other kind (the caller registers it).
bool RegisterBlock(engine::Engine& e, const std::string& name, GroundType kind, const char* cell,
                   const char* layer, bool persist);

// The crates of the decorations, in the order of the theme's crate list after
// its plain decoration: a crate that may hold ammo, and one full of explosive
// ammunition.
inline constexpr const char* kDoodadCrate = "Jungle Doodad Crate";
inline constexpr const char* kExplosiveAmmunitionCrate = "Jungle Explosive Ammunition Crate";
void RegisterCrates(engine::Engine& e);

}  // namespace village_blocks
