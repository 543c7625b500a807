#pragma once
// The traps a bot sees and keeps out of the way a player would: ground spikes
// it jumps over (and steers off when it comes down onto them), a spring spike
// it waits at until the spike is back in its sheath and armed (then it runs
// straight through), and a marked mine field it stops short of: it shoots the
// mined bank open from there, or, on the field's own level, jumps it.

#include "units/unit_input_source.hpp"

class TestMarvadiAnim;

class BotTraps {
  public:
    // How far short of a live mine a bot stops: the blast's killing reach (40),
    // a hero's half width and a margin.
    static constexpr float kMineStandOff = 60.0f;
    // How far before a spring spike's line a bot waits while it is out.
    static constexpr float kSpringSpikeWait = 36.0f;

    // Changes the buttons so that the hero keeps out of the traps on its way;
    // true when a trap decided them.
    static bool Avoid(TestMarvadiAnim& hero, UnitButtons& b);

    // Where a body at (x, y) moving at (xI, yI) under the heroes' gravity comes
    // down to the height `surface` (its x then); x itself when it is not above.
    static float LandingX(float x, float y, float xI, float yI, float surface);
};
