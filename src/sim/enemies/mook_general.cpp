#include "enemies/mook_general.hpp"

KAVOX_REGISTER(MookGeneral) {}
