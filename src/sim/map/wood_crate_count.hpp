#pragma once
// Where a level's count of wooden crates starts: a number in [0, 145) drawn
// from the level's seed alone, so every peer counts its crates alike and agrees
// on which of them hold ammo (and on the ids the ammo boxes take), whatever
// else a peer drew from the engine's random source before the map was built.

#include <cstdint>

#include "engine/math/seeded_stream.hpp"

inline int FirstWoodCrateCount(int levelSeed) {
    const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(levelSeed) ^ 0x7c3au);
    engine::SeededStream stream(seed);
    return stream.Next(0, 145);
}
