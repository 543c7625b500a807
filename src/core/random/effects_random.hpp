#pragma once
// The random numbers of effects. Effects are presentation: each peer makes its
// own, and their draws differ between peers. So they draw from a stream of their
// own, one per engine, and never from the engine's shared stream that the
// simulation's draws must agree on. The stream starts from a fixed seed, so a
// headless run repeats exactly.

#include "engine/math/seeded_stream.hpp"
#include "engine/math/vector.hpp"

struct EffectsRandom {
    // In [0, 1).
    static float value();
    // An integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    static float Range(float min, float max);
    // Uniform inside the unit circle.
    static engine::Vector2 insideUnitCircle();
    // A direction of length 1.
    static engine::Vector3 onUnitSphere();
    static engine::SeededStream& stream();
    // Restarts the running engine's stream (tests).
    static void Reset(int seed);
};
