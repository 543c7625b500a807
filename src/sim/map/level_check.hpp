#pragma once
// Whether a level makes sense to a player before anyone plays it: nothing in it
// floats, and a hero cannot leave it by its edges.
//
// Terrain stands when it reaches the bottom row through what holds it: solid
// blocks hold each other on every side (a ladder shaft through rock does not
// part the rock on its two sides); loose blocks (barrels, crates, sandbags, big
// blocks) stand only on what is under them; a ladder stands on, hangs from or
// leans on terrain that stands, or on another such ladder; a bridge hangs
// between two standing solid blocks at its ends, or lies on standing terrain
// all along. Enemies, cages, checkpoints, spawn points and mook doors stand in an
// empty cell on standing solid or loose terrain or on a bridge. A loose block
// or a cage may instead hang on a shaft chain placed right above it, when the
// chain's column reaches standing solid terrain above.
//
// The edges: the bottom row is solid all along (no hole drops a hero out of the
// level), and the level is at least as wide as the view: the camera then stays
// inside it and heroes, who stop at the sides of the picture, at its sides.

#include <string>
#include <vector>

class MapData;

namespace level_check {

// The variation of a trap doodad that is a shaft chain (its place in the
// themes' trap lists).
inline constexpr int kShaftChainTrap = 9;

// The columns the level view shows at its start.
int ViewColumns();

// What is wrong with the level, one line each, in grid cells (column, row from
// the bottom); empty when nothing is.
std::vector<std::string> FindFaults(const MapData& level);

}  // namespace level_check
