#pragma once
// The random draws of the backdrops' decorations (stars, ruins, falling
// figures, fireflies, flickers). They are looks, each peer's own, and they draw
// from a stream of their own, one per engine from a fixed seed, so that adding
// a decoration to a level leaves the effects' own draws there as they were.

#include "engine/math/seeded_stream.hpp"

namespace backdrop_random {

engine::SeededStream& Stream();
// In [0, 1).
inline float Value() {
    return static_cast<float>(Stream().NextDouble());
}
// An integer in [min, max).
inline int Range(int min, int max) {
    return Stream().Next(min, max);
}
inline float Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace backdrop_random
