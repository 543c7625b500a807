#pragma once
// What an enemy brain has in mind: calm and patrolling, suspicious after a sound,
// fighting a known enemy, fleeing, lured toward a point, or crouched in grass.

#include <cstdint>

enum class MentalState : std::int32_t {
    Idle = 0,
    Suspicious = 1,
    Alerted = 2,
    Panicking = 3,
    Attracted = 4,
    Hiding = 5,
};
