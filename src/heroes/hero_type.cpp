#include "heroes/hero_type.hpp"

#include "net/wire_registration.hpp"

KAVOX_WIRE_ENUM(HeroType, "HeroType");
