#include "projectiles/arrow.hpp"

KAVOX_REGISTER(Arrow) {}
