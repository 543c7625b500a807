#include "projectiles/projectile_kinds.hpp"

KAVOX_REGISTER(Projectile) {}
KAVOX_REGISTER(Grenade) {}
KAVOX_REGISTER(SachelPack) {}
