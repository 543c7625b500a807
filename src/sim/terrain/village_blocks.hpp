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

// The blocks placed with the decorations. The crates follow the plain crate of
// the theme's crate list: one that may hold ammo, one full of explosive
// ammunition. The brazier and the fire bin follow the sign of its outdoor list.
inline constexpr const char* kDoodadCrate = "Jungle Doodad Crate";
inline constexpr const char* kExplosiveAmmunitionCrate = "Jungle Explosive Ammunition Crate";
inline constexpr const char* kBrazier = "Jungle Brazier";
inline constexpr const char* kFireBin = "Jungle Fire Bin";
void RegisterDecorations(engine::Engine& e);

}  // namespace village_blocks
