#pragma once
// How big a shown explosion is: the simulation names the size, the effects pick
// the look that goes with it.

enum class ExplosionSize : int {
    Small = 0,
    Medium = 1,
    Large = 2,
    Massive = 3,
    Tiny = 4,
    LargeNoWhite = 5
};
