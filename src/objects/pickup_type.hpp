#pragma once
// The pickup kinds; the pickup code names the rest.

#include <cstdint>

enum class PickupType : std::int32_t {
    None = 0,
    Ammo = 1,
    Airstrike = 2,
    TimeSlow = 3,
    RemotecontrolCar = 4,
    MechDrop = 5,
    AlienPheromones = 6,
    Steroids = 7,
    Perk = 8,
    Revive = 9,
    Damage = 10,
    Dollars = 11,
};
