#pragma once
// The troop helicopter's door: the soldier launcher's waves, but each soldier
// drops from the open door under the helicopter instead of being thrown from
// an arm, and floats down under a parachute. The host makes the soldiers, as for every launcher.

#include "vehicles/tank_weapons.hpp"

class KopterMookDropper : public TankMookLauncher {
    KAVOX_COMPONENT(KopterMookDropper, TankMookLauncher)

  public:
    KopterMookDropper();
    void FireWeapon(int& index) override;
};
