#pragma once
// The burning of villagers and animals: small fire hits are banked until the
// burning stops. A hit that finds more than five times the health in the bank
// deals the bank with it, and the bank is spent there, so that it is never
// dealt a second time when the burning ends.

#include "enemies/mook.hpp"

namespace fire_bank {

// Takes a hit on a unit that banks its burns. Returns false, having done
// nothing, for a hit it does not bank (not fire, the unit dead or not
// burnable): the caller deals that one as usual.
bool TakeFireHit(Mook& unit, int damage, DamageType damageType, float xI, float yI, int direction,
                 engine::Behaviour* damageSender, float hitX, float hitY);

// The burning is over: the unit stops panicking and stands, and what is left
// in the bank is dealt once as a plain hit.
void StopBurning(Mook& unit);

}  // namespace fire_bank
