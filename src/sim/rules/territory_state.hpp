/*
 * Fixes each territory state's number explicitly, in 32 signed bits.
 */
#pragma once

#include <cstdint>

enum class TerritoryState : std::int32_t {
    Liberated = 1,
    AlienLiberated = 12,
};
