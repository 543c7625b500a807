#pragma once
// Two grenades whose whole effect is a blast that floods over the block grid
// (FlashBangExplosion), set up with the thrower's side; neither damages the
// ground or units by itself. The tear-gas grenade lets out a gas blast and a gas
// cloud over its cell, bursting on any contact, on floors only (bouncing off
// walls and ceilings), or at the end of its fuse like a grenade, as its template
// says; holy water is a tear-gas grenade with two sounds of its own. The flash
// bang lets out a blinding flash with debris, a shake and a bang.
//
// Every peer bursts its own copy and floods its own blast from the same cell and
// seed.

#include <string>

#include "projectiles/grenades/grenade.hpp"

class FlashBangExplosion;

class GrenadeTearGas : public Grenade {
    KAVOX_COMPONENT(GrenadeTearGas, Grenade)

  public:
    engine::Ref<engine::GameObject> tearGasExplosion;
    bool bounceLikeRegularGrenade = false;
    bool bounceOffWallsAndCeilings = false;
    bool isHolyWater = false;
    std::string deathClip = "tear_gas_hiss";
    std::string holyWaterClip = "holy_water_chime", holyWaterSplashClip = "holy_water_splash";
    // Where the gas cloud was put (the centre of the burst's cell).
    engine::Vector2 puffAt;

    void Bounce(bool bounceX, bool bounceY) override;
    void Death() override;
    void MakeEffects() override;
};

class FlashBang : public Grenade {
    KAVOX_COMPONENT(FlashBang, Grenade)

  public:
    engine::Ref<engine::GameObject> flashBangExplosion;
    std::string deathClip = "flash_bang";

    void Death() override;
    void MakeEffects() override;
};

namespace grenade_blasts {
// Takes the blast template at the grenade's place, one unit up, and sets it up
// with the grenade's side and thrower; null without a template.
FlashBangExplosion* ReleaseGridBlast(Grenade& g, engine::GameObject* blast);
}  // namespace grenade_blasts
