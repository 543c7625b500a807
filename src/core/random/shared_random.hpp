#pragma once
// The engine-wide random value that a few maths and scene helpers draw from (a
// random child to enable, a random sign). Each engine keeps its own stream, seeded
// from the clock until InitState gives it the level's shared seed.

#include "engine/math/seeded_stream.hpp"

class SharedRandom {
  public:
    static void InitState(int seed);
    // A float in [0, 1].
    static float value();
    // An integer in [minInclusive, maxExclusive); minInclusive for an empty range.
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);

  private:
    static engine::SeededStream& Stream();
};
