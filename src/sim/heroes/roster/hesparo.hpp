#pragma once
// Hesparo: the roundhouse kicker with a five-pellet shotgun that throws out a
// shell at each shot; his special is the molotov.

#include "heroes/roster/kick_heroes.hpp"
#include "projectiles/shrapnel.hpp"

class Hesparo : public TolvernVek {
    KAVOX_COMPONENT(Hesparo, TolvernVek)

  public:
    // Thrown out at each shot.
    engine::Ref<Shrapnel> bulletShell;
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
};
