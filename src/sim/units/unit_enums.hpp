#pragma once
// The small enumerations every unit carries: its movement state, how it died and
// the colour of its blood.

#include <cstdint>

enum class ActionState : int {
    Idle = 0,
    Running = 1,
    Panicking = 2,
    Jumping = 3,
    Rolling = 4,
    Dead = 5,
    ClimbingLadder = 6,
    Recalling = 7,
    Victory = 8,
    Turning = 9,
    Taunting = 10,
    Hanging = 11,
    Fallen = 12,
};

enum class DeathType : int {
    Unassigned = 0,
    None = 1,
    Suicide = 2,
    Bullet = 3,
    Fall = 4,
    Knife = 5,
    Explode = 6,
    Fire = 7,
    Gibbed = 8,
    SuicideDeathmatch = 9,
};

enum class BloodColor : int { Red = 0, Green, Sewerage, None, Quicksand, Oil, Frozen };
