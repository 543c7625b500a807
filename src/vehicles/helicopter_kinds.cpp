#include "vehicles/helicopter_kinds.hpp"

KAVOX_REGISTER(Helicopter) {}
KAVOX_REGISTER(HelicopterFake) {}
