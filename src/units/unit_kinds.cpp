#include "units/kavox_object.hpp"
#include "units/unit.hpp"

void KavoxObject::ForgetPlayer(int, bool, bool) {}

KAVOX_REGISTER(KavoxObject) {}
KAVOX_REGISTER(Unit) {}
