#pragma once
// A grid blast that spreads as a cross: only along the row and the column of
// where it went off, each arm up to `maxRange` cells, with no random jumps.
// Everything else (cells, effects, timing) is the grid blast's. A hero's bomb
// is to use it; it may knock units upward at each cell.

#include "projectiles/flash_bang_explosion.hpp"

class BombermanStyleExplosion : public FlashBangExplosion {
    KAVOX_COMPONENT(BombermanStyleExplosion, FlashBangExplosion)

  public:
    int maxRange = 0;
    // Knock units upward at every new cell, this hard.
    bool bonusKnock = false;
    float bonusKnockAmount = 0.0f;

    // The grid blast's start; a blast that damages the ground hits its starting
    // cell once more, harder.
    void EffectFirstUpdate() override;

  protected:
    void RunPoints() override;
    FlashBangPoint CreateFlashBangPoint(int collumn, int row, int directionCollumn,
                                        int directionRow) override;
};
