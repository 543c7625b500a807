#pragma once
// The legs of a helicopter's patrol, shared by the older and the newer
// helicopter brains; its number travels in their states.

#include <cstdint>

enum class KopterPattern : std::int32_t {
    Hovering = 0,
    MovingLeft = 1,
    DescendingLeft = 2,
    AscendingLeft = 3,
    MovingRight = 4,
    DescendingRight = 5,
    AscendingRight = 6,
    Restart = 7,
};
