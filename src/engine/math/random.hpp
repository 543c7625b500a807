#pragma once
// The engine's shared random value: one seeded stream per engine, so every peer
// that sets the same seed draws the same values in the same order. It starts
// from seed 0 (headless runs repeat exactly); the game sets the level's seed with
// InitState. Only integer arithmetic, IEEE products and square roots are used,
// so the values are the same on every compiler and machine.

#include <cstdint>

#include "engine/math/seeded_stream.hpp"
#include "engine/math/vector.hpp"

namespace engine {

struct Random {
    // Restarts the current engine's stream from `seed`.
    static void InitState(std::int32_t seed);
    // The seed last given to InitState (0 before any).
    static std::int32_t seed();

    // A value in [0, 1], both ends included.
    static float value();
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An integer in [min, max): max itself never comes; min when max <= min.
    static int Range(int min, int max);

    // A point inside the unit circle.
    static Vector2 insideUnitCircle();
    // A point inside the unit sphere / on it.
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

    // The current engine's stream itself, for code that draws integers directly.
    static SeededStream& stream();
};

}  // namespace engine
