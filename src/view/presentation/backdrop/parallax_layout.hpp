#pragma once
// Where a generated backdrop's pieces stand: each level theme has its own
// recipe of rows (clouds, then far, middle and near pieces and plain foliage),
// with spacings, heights and lengths that random values vary within the
// recipe. The layout is worked out here as a list; the generator makes the
// pieces from it.

#include <functional>
#include <vector>

#include "map/level_kinds.hpp"

enum class BackdropSet { Clouds, Far, Middle, Near, Foliage };

struct BackdropPlacement {
    BackdropSet set;
    int index;  // the template within its set
    float x, y;
};

// What the recipe reads of the theme's template sets: how many each holds and
// the follow factor of each set's first template.
struct BackdropSetSizes {
    int clouds = 0, far = 0, middle = 0, near = 0, foliage = 0;
    float farFactor = 1.0f, middleFactor = 1.0f, nearFactor = 1.0f;
};

// The draws of a layout: a value in [0, 1) and an integer in [a, b).
struct BackdropRandom {
    std::function<float()> value;
    std::function<int(int, int)> range;
};

// The whole layout of a theme, in the order the pieces are made.
std::vector<BackdropPlacement> LayOutBackdrop(LevelTheme theme, const BackdropSetSizes& sizes,
                                              const BackdropRandom& random);
