#pragma once
// How long the level has been running, for the sounds that keep quiet while a
// level settles (grenades placed in it landing): the projectile controller
// marks the moment it wakes with the level.

namespace level_clock {

// The level's projectile controller woke now.
void MarkLevelLoaded();
// Seconds since then; without a level, as if long ago.
float SecondsSinceLevelLoad();

}  // namespace level_clock
