#pragma once
// Seeds every peer derives alike for the level's things: from the level's seed,
// a key naming the thing (its network id, or the cell it stands in) and a salt
// telling apart the streams one thing draws from.

#include <cstdint>

namespace level_seed {

// The key of the cell at (column, row), apart from every network id's key.
std::uint64_t CellKey(int column, int row);

// A stream seed in [0, 2^31) for `key` and `salt` in this level.
std::int32_t Of(std::uint64_t key, std::uint64_t salt);

}  // namespace level_seed
