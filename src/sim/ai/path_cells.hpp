#pragma once
// The level grid's cell answers for the route finder and the route checks
// (`MapPathGrid`'s), read in place from the map's state: a search and a
// route's check ask them for every cell they pass.

#include "map/map.hpp"
#include "terrain/block.hpp"

namespace path_cells {

inline bool Solid(const MapState& s, int c, int r) {
    return Map::IsBlockSolid(s, c, r);
}

inline bool Ladder(const MapState& s, int c, int r) {
    // The live block, not the level's record: a ladder shot away is gone.
    const Block* block = Map::GetBlock(s, c, r);
    return block != nullptr && Map::IsLadderKind(block->groundType) && block->NotBroken();
}

// Both answers from one look at the cell, as Solid and Ladder give them: outside
// the level solid and no ladder; a live ladder a ladder and not solid; any
// other live block solid; an empty or broken cell neither.
inline void Both(const MapState& s, int c, int r, bool& solid, bool& ladder) {
    if (c < 0 || c >= s.Width || r < 0 || r >= s.Height) {
        solid = true;
        ladder = false;
        return;
    }
    const Block* block = Map::GetBlock(s, c, r);
    const bool live = block != nullptr && block->NotBroken();
    ladder = live && Map::IsLadderKind(block->groundType);
    solid = live && !ladder;
}

}  // namespace path_cells
