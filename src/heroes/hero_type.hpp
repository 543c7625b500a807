#pragma once
// The hero kinds. Level records store them as ints; the roster fills in the named
// heroes, and any stored number is kept as it is.

enum class HeroType : int {
    None = -1,
    Random = 1000,
};
