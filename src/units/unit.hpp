#pragma once
// A unit of the level: a hero, an enemy, a vehicle. Only what the level map's
// registries and lookups read so far.

#include "units/kavox_object.hpp"

class Unit : public KavoxObject {
    KAVOX_COMPONENT(Unit, KavoxObject)

  public:
    int playerNum = -1;
};
