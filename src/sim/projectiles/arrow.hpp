#pragma once
// A projectile that sticks in the units it hits. Its flight comes with the
// projectiles; the map's arrow pass only needs its scene object.

#include "projectiles/projectile_kinds.hpp"

class Arrow : public Projectile {
    KAVOX_COMPONENT(Arrow, Projectile)
};
