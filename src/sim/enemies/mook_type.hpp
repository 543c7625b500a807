#pragma once
// The enemy kinds, 0 to 22; the enemy code names the rest.

#include <cstdint>

enum class MookType : std::int32_t {
    Trooper = 0,
    Suicide = 1,
    Vehicle = 22,
};
