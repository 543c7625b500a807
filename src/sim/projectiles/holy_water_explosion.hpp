#pragma once
// A grid blast that flows sideways along the ground, at most a row up or down a
// step, and keeps every cell it reached for its whole life: there it burns the
// units of hell every half second, marks heroes nearby as coming back to life,
// and brings back the dead heroes of the other players it runs over. A cell
// whose ground is broken away under it stops at once. It ends by time alone.
// A revive perk is to pour it.

#include <vector>

#include "projectiles/flash_bang_explosion.hpp"

class HolyWaterExplosion : public FlashBangExplosion {
    KAVOX_COMPONENT(HolyWaterExplosion, FlashBangExplosion)

  public:
    int holyWaterDamage = 5;
    std::vector<FlashBangPoint> persistentPoints;
    float burnTimer = 0.0f;
    float invulnerabilityTimer = 0.0f;

    bool CanMoveIntoAir(int c, int r) const override;
    void Update() override;
    void EffectResurrect() override;

  protected:
    void RunPoints() override;

  private:
    void ReviveOthersAt(const FlashBangPoint& p);
};
