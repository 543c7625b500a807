/*
 * Registers the enemy kinds with the network layer under a fixed name.
 */
#include "enemies/mook_type.hpp"

#include "net/wire_registration.hpp"

KAVOX_WIRE_ENUM(MookType, "MookType");
