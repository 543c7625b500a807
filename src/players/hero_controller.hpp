#pragma once
// The players' side of the level as the heroes meet it. For now only what a
// hero's boarding of the way out needs; the players' slots, lives and respawns
// come with the players' own work.

#include "engine/engine.hpp"

class TestMarvadiAnim;
class Helicopter;

class HeroController {
    KAVOX_TYPE(HeroController, void)

  public:
    // A hero grabbed the helicopter's ladder on its owner's peer (every peer runs
    // it, the owner too): the helicopter leaves, the hero hangs on its ladder at
    // `localPosition` facing `direction`, can no longer be hurt or move, and the
    // level is finished (at once where the hero's owner already knew; after the
    // watchdog's 6 s at the latest elsewhere).
    static void AttachHeroToHelicopter(engine::Vector3 localPosition, float direction,
                                       TestMarvadiAnim* hero, Helicopter* heli,
                                       bool startExplosions);
    static constexpr float kExitWatchdogSeconds = 6.0f;
};
