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

}  // namespace path_cells
