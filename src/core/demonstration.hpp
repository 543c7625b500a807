#pragma once
// The game-wide rule switches that gameplay code reads. Every one is on, the
// normal rules of play; a demonstration scene could turn one off (the game
// ships none, so in play they stay on).
//
// - bulletsAreFast: soldiers fire at 400 rather than 250, their shots' random
//   rise and fall five times as large.
// - projectilesHitWalls: off, a soldier that dies of a hit becomes invulnerable.
// - enemiesSpreadFire: off, burning soldiers set nothing else alight.
// - enemiesHaveDelayOnAlert: on, an older brain that sees its player ahead
//   takes its whole reaction time before it fires (off in play).

struct Demonstration {
    static inline bool bulletsAreFast = true;
    static inline bool projectilesHitWalls = true;
    static inline bool enemiesSpreadFire = true;
    static inline bool enemiesHaveDelayOnAlert = false;
};
