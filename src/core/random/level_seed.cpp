/*
 * Mixes the level's seed, a thing's key and a salt with integer arithmetic alone, so equal inputs
 * give equal stream seeds.
 */
#include "core/random/level_seed.hpp"

#include "engine/math/random.hpp"

namespace level_seed {

std::uint64_t CellKey(int column, int row) {
    // Cell (1, 2) gives 0x8000000100000002. The casts through uint32 keep a negative row from
    // sign-extending over the column's bits.
    return 0x8000000000000000ull |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) |
           static_cast<std::uint32_t>(row);
}

std::int32_t Of(std::uint64_t key, std::uint64_t salt) {
    std::uint64_t h =
        key ^
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine::Random::seed())) << 17) ^
        (salt * 0x9e3779b97f4a7c15ull);
    // A 64-bit finaliser spreads neighbouring keys over the whole range.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return static_cast<std::int32_t>(h & 0x7fffffffu);
}

}  // namespace level_seed
