#pragma once
// The seeds a peer draws for itself: the host's seed for the next level, the
// seed of an offline level's next level, the seed of this peer's own stream of
// looks and of the shots it fires (which it then sends to the others). In
// play they are fresh every run, from the system's random source. A run that
// must repeat (a headless run of fixed frames, scripted play, or a run given a
// seed) fixes them: from then on every such seed comes from one stream of the
// engine's own started at the run's seed, so the same flags give the same run.

#include <cstdint>

struct RunSeeds {
    // This engine's seeds come from a stream started at `seed` from now on.
    static void Fix(std::int32_t seed);
    static bool IsFixed();
    // An integer in [minInclusive, maxExclusive): from the fixed stream, or
    // fresh from the system's random source when the run is not fixed.
    static int Range(int minInclusive, int maxExclusive);
};
