#pragma once
// A grid blast that spreads as a cross: only along the row and the column of
// where it went off, each arm up to `maxRange` cells, with no random jumps.
// Everything else (cells, effects, timing) is the grid blast's. A hero's bomb
// is to use it.

#include "projectiles/flash_bang_explosion.hpp"

class BombermanStyleExplosion : public FlashBangExplosion {
    KAVOX_COMPONENT(BombermanStyleExplosion, FlashBangExplosion)

  public:
    int maxRange = 0;

  protected:
    void RunPoints() override;
};
