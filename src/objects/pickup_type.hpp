#pragma once
// The pickup kinds; the pickup code names the rest.

#include <cstdint>

enum class PickupType : std::int32_t {
    None = 0,
};
