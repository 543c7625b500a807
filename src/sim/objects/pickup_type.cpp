/*
 * Registers PickupType for the wire under its own name.
 */
#include "objects/pickup_type.hpp"

#include "net/wire_registration.hpp"

KAVOX_WIRE_ENUM(PickupType, "PickupType");
