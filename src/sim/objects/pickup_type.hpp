#pragma once
// The pickup kinds, numbered as the level files and save slots store them; the
// pickup code names the rest.

#include <cstdint>

enum class PickupType : std::int32_t {
    None = 0,
    Ammo = 1,
    RemotecontrolCar = 2,
    TimeSlow = 3,
    Airstrike = 4,
    MechDrop = 5,
    AlienPheromones = 6,
    Steroids = 7,
    Perk = 8,
    Dollars = 9,
    FlexAirJump = 10,
    FlexInvulnerability = 11,
    FlexGoldenLight = 12,
    FlexTeleport = 13,
    FlexAlluring = 14,
};

// Declared beside the kinds; nothing depends on it.
enum class PickupScale : std::int32_t { Small = 0, Medium = 1, Large = 2, Refill = 3, Mega = 4 };

constexpr bool IsFlexPower(PickupType t) {
    return t >= PickupType::FlexAirJump && t <= PickupType::FlexAlluring;
}
